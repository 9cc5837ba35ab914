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
}

void PreviewWindow::ShowLayouts(const std::vector<std::string>& names, int chosen) {
  // Filling the list is no choice of the user's.
  const QSignalBlocker quiet(controls_.LayoutChoice);
  controls_.LayoutChoice->clear();
  for (const std::string& name : names)
    controls_.LayoutChoice->addItem(QString::fromStdString(name));
  controls_.LayoutChoice->setCurrentIndex(chosen);
}

int PreviewWindow::ChosenLayout() const {
  return controls_.LayoutChoice->currentIndex();
}

int PreviewWindow::ChosenCard() const {
  return controls_.CardChoice->currentIndex();
}

void PreviewWindow::ShowReceived(const std::string& text) {
  controls_.Received->setPlainText(QString::fromStdString(text));
}

void PreviewWindow::ShowAdvice(const std::string& line) {
  controls_.Advice->setText(QString::fromStdString(line));
}

}  // namespace stripe::configurator
