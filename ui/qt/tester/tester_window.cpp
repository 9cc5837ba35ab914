#include "ui/qt/tester/tester_window.h"

#include "app/window_tables.h"

namespace stripe::tester {

TesterWindow::TesterWindow(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
                           SettingsPlaces settingsPlaces, QWidget* parent)
    : QWidget(parent), controller_(*this, link, sleeper, notifier, std::move(settingsPlaces)) {
  const WindowTable& table = TesterWindowTable();
  qt::NameWindow(table, this);
  controls_ =
      qt::BuildControls(table, this, [this](WindowCommand command) { controller_.Run(command); });
  controls_.Memo->SetKeyHandler([this](const MemoKey& key) { return controller_.KeyTyped(key); });
  qt::PlaceWindow(table, this, nullptr);
}

void TesterWindow::ClearMemo() {
  controls_.Memo->setEnabled(true);
  controls_.Memo->clear();
  controls_.Memo->repaint();
}

void TesterWindow::FocusMemo() {
  controls_.Memo->setFocus();
}

void TesterWindow::InsertTyped(char32_t character) {
  controls_.Memo->InsertTyped(character);
}

void TesterWindow::ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) {
  controls_.Ctrls.At(slot, position)->setChecked(entry.Ctrl);
  controls_.Shifts.At(slot, position)->setChecked(entry.Shift);
  controls_.Codes.At(slot, position)->Show(QString::fromStdString(entry.Name));
}

void TesterWindow::ShowPanelSwitch(int bit, bool ticked) {
  controls_.Switches.at(static_cast<std::size_t>(bit))->setChecked(ticked);
}

}  // namespace stripe::tester
