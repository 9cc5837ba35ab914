#include "ui/win32/tester/tester_window.h"

#include "app/window_tables.h"
#include "hosts/win32/wide_text.h"
#include "ui/win32/shared/busy_window.h"
#include "ui/win32/shared/check_boxes.h"

namespace stripe::win32::tester {

TesterWindow::TesterWindow(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
                           SettingsPlaces settingsPlaces, DpiAnswers dpi)
    : TableWindow(TesterWindowTable(), nullptr, std::move(dpi)),
      controller_(*this, link, sleeper, notifier, std::move(settingsPlaces)) {
  memo_.Attach(ControlOf(ControlRole::Memo),
               [this](const MemoKey& key) { return controller_.KeyTyped(key); });
}

TesterWindow::~TesterWindow() {
  // Called in this body because memo_ and controller_ are still alive here.
  DestroyForm();
}

// Enables the box as well, undoing the memo's Disable, and repaints it without waiting for the
// message loop.
void TesterWindow::ClearMemo() {
  ::EnableWindow(memo_.Window(), TRUE);
  memo_.SetText("");
  ::UpdateWindow(memo_.Window());
}

void TesterWindow::FocusMemo() {
  // Asked for while programming holds the window; it takes the focus once enabled again.
  if (!::IsWindowEnabled(Window())) {
    focusWhenEnabled_ = memo_.Window();
    return;
  }
  ::SetFocus(memo_.Window());
}

void TesterWindow::ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) {
  SetTicked(ControlOf(ControlRole::Ctrl, slot, position), entry.Ctrl);
  SetTicked(ControlOf(ControlRole::Shift, slot, position), entry.Shift);
  ::SetWindowTextW(ControlOf(ControlRole::Code, slot, position), Wide(entry.Name).c_str());
}

void TesterWindow::ShowPanelSwitch(int bit, bool ticked) {
  SetTicked(ControlOf(ControlRole::Switch, 0, bit), ticked);
}

void TesterWindow::SetBusy(bool busy) {
  ShowBusy(Window(), busy);
  // Follows ShowBusy, since a disabled window cannot take the focus.
  if (!busy && focusWhenEnabled_) {
    ::SetFocus(focusWhenEnabled_);
    focusWhenEnabled_ = nullptr;
  }
}

}  // namespace stripe::win32::tester
