/*
 * Draws the preview dialog from its table and sends its commands to the callback given at
 * construction. The preview's logic fills the lists and texts through the Show methods and reads
 * the user's choices back as list indexes, -1 when nothing is selected.
 */
#include "ui/qt/configurator/preview_window.h"

#include <QSignalBlocker>

#include "app/window_tables.h"

namespace stripe::configurator {

PreviewWindow::PreviewWindow(std::function<void(WindowCommand)> run, QWidget* parent)
    : QDialog(parent), run_(std::move(run)) {
  const WindowTable& table = PreviewWindowTable();
  qt::NameWindow(table, this);
  controls_ = qt::BuildControls(table, this, [this](WindowCommand command) { run_(command); });
  qt::PlaceWindow(table, this, nullptr);
}

// The notifier does not own the descriptor, which must stay open while this window lives. It fires
// as long as data is waiting, so `ready` has to read it.
void PreviewWindow::FollowSwitches(int descriptor, std::function<void()> ready) {
  auto* notifier = new QSocketNotifier(descriptor, QSocketNotifier::Read, this);
  connect(notifier, &QSocketNotifier::activated, this, std::move(ready));
}

// Only runs the command; CloseWindow calls QDialog::reject directly, since coming through here
// would run the command again.
void PreviewWindow::reject() {
  run_(PreviewWindowTable().EscapeCommand);
}

void PreviewWindow::ShowLayouts(const std::vector<std::string>& names, int chosen) {
  // Filling the list is no choice of the user's.
  auto* box = controls_.Of<QComboBox>(ControlRole::PreviewLayout);
  const QSignalBlocker quiet(box);
  box->clear();
  for (const std::string& name : names) box->addItem(QString::fromStdString(name));
  // Qt selects entry 0 when an emptied list gets its first item, so the choice is set last.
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
