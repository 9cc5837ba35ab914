/*
 * Builds the tester's window from its table and carries out what the controller asks of the view.
 * Button commands and typed keys go to the controller, which answers through the view methods
 * below; these reach each control by role, slot and position.
 */
#include "ui/qt/tester/tester_window.h"

#include "app/window_tables.h"

namespace stripe::tester {

// The controller gets this window before any control exists, so its constructor must not call back
// into the view: memo_ is set only in the body.
TesterWindow::TesterWindow(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
                           SettingsPlaces settingsPlaces, QWidget* parent)
    : QWidget(parent), controller_(*this, link, sleeper, notifier, std::move(settingsPlaces)) {
  const WindowTable& table = TesterWindowTable();
  qt::NameWindow(table, this);
  controls_ =
      qt::BuildControls(table, this, [this](WindowCommand command) { controller_.Run(command); });
  // Found once: every character the reader types goes through it.
  memo_ = controls_.Of<qt::ReaderMemo>(ControlRole::Memo);
  memo_->SetKeyHandler([this](const MemoKey& key) { return controller_.KeyTyped(key); });
  qt::PlaceWindow(table, this, nullptr);
}

void TesterWindow::ClearMemo() {
  memo_->setEnabled(true);
  memo_->clear();
  // Paints at once instead of waiting for the event loop, so the memo looks empty even if the
  // caller then keeps this thread busy.
  memo_->repaint();
}

void TesterWindow::FocusMemo() {
  memo_->setFocus();
}

void TesterWindow::InsertTyped(char32_t character) {
  memo_->InsertTyped(character);
}

void TesterWindow::ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) {
  controls_.Of<QCheckBox>(ControlRole::Ctrl, slot, position)->setChecked(entry.Ctrl);
  controls_.Of<QCheckBox>(ControlRole::Shift, slot, position)->setChecked(entry.Shift);
  controls_.Of<qt::CodeBox>(ControlRole::Code, slot, position)
      ->Show(QString::fromStdString(entry.Name));
}

void TesterWindow::ShowPanelSwitch(int bit, bool ticked) {
  // Switches belong to no slot, so the slot is 0 and the bit serves as the position.
  controls_.Of<QCheckBox>(ControlRole::Switch, 0, bit)->setChecked(ticked);
}

}  // namespace stripe::tester
