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
  controls_.Of<qt::ReaderMemo>(ControlRole::Memo)->SetKeyHandler([this](const MemoKey& key) {
    return controller_.KeyTyped(key);
  });
  qt::PlaceWindow(table, this, nullptr);
}

void TesterWindow::ClearMemo() {
  controls_.Of<qt::ReaderMemo>(ControlRole::Memo)->setEnabled(true);
  controls_.Of<qt::ReaderMemo>(ControlRole::Memo)->clear();
  controls_.Of<qt::ReaderMemo>(ControlRole::Memo)->repaint();
}

void TesterWindow::FocusMemo() {
  controls_.Of<qt::ReaderMemo>(ControlRole::Memo)->setFocus();
}

void TesterWindow::InsertTyped(char32_t character) {
  controls_.Of<qt::ReaderMemo>(ControlRole::Memo)->InsertTyped(character);
}

void TesterWindow::ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) {
  controls_.Of<QCheckBox>(ControlRole::Ctrl, slot, position)->setChecked(entry.Ctrl);
  controls_.Of<QCheckBox>(ControlRole::Shift, slot, position)->setChecked(entry.Shift);
  controls_.Of<qt::CodeBox>(ControlRole::Code, slot, position)
      ->Show(QString::fromStdString(entry.Name));
}

void TesterWindow::ShowPanelSwitch(int bit, bool ticked) {
  controls_.Of<QCheckBox>(ControlRole::Switch, 0, bit)->setChecked(ticked);
}

}  // namespace stripe::tester
