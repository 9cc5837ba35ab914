#include "ui/qt/configurator/preview_window.h"

#include <QSignalBlocker>

#include "app/window_tables.h"

namespace stripe::configurator {

PreviewWindow::PreviewWindow(KeyboardLayouts layouts, PreviewedSettings& settings, QWidget* parent)
    : QDialog(parent), controller_(*this, std::move(layouts), settings) {
  const WindowTable& table = PreviewWindowTable();
  qt::NameWindow(table, this);
  controls_ =
      qt::BuildControls(table, this, [this](WindowCommand command) { controller_.Run(command); });
  qt::PlaceWindow(table, this, nullptr);
  if (const LayoutSwitchWatch* switches = controller_.Switches()) {
    auto* notifier = new QSocketNotifier(switches->Descriptor(), QSocketNotifier::Read, this);
    connect(notifier, &QSocketNotifier::activated, this, [this] { controller_.ReadSwitches(); });
  }
}

void PreviewWindow::reject() {
  controller_.Run(PreviewWindowTable().EscapeCommand);
}

void PreviewWindow::ShowLayouts(const std::vector<std::string>& names, int chosen) {
  // Filling the list is no choice of the user's.
  auto* box = controls_.Of<QComboBox>(ControlRole::PreviewLayout);
  const QSignalBlocker quiet(box);
  box->clear();
  for (const std::string& name : names) box->addItem(QString::fromStdString(name));
  box->setCurrentIndex(chosen);
}

int PreviewWindow::ChosenLayout() const {
  return controls_.Of<QComboBox>(ControlRole::PreviewLayout)->currentIndex();
}

int PreviewWindow::ChosenCard() const {
  return controls_.Of<QComboBox>(ControlRole::PreviewCard)->currentIndex();
}

void PreviewWindow::ShowReceived(const std::string& text) {
  controls_.Of<QPlainTextEdit>(ControlRole::PreviewText)
      ->setPlainText(QString::fromStdString(text));
}

void PreviewWindow::ShowAdvice(const std::string& line) {
  controls_.Of<QLabel>(ControlRole::PreviewAdvice)->setText(QString::fromStdString(line));
}

}  // namespace stripe::configurator
