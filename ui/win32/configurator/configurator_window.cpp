/*
 * Puts a native window in front of the configurator's controller: edits and commands go to
 * controller_, which calls back here to fill the controls. Key boxes are found by slot and
 * position, switches by bit alone. The preview is given the same controller, so both windows work
 * on the same state.
 */
#include "ui/win32/configurator/configurator_window.h"

#include "app/window_tables.h"
#include "core/key_names.h"
#include "hosts/win32/wide_text.h"
#include "ui/win32/shared/busy_window.h"
#include "ui/win32/shared/check_boxes.h"
#include "ui/win32/shared/reader_memo.h"

namespace stripe::win32::configurator {

ConfiguratorWindow::ConfiguratorWindow(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
                                       SettingsPlaces settingsPlaces, KeyboardLayouts layouts,
                                       DpiAnswers dpi)
    : TableWindow(ConfiguratorWindowTable(), nullptr, std::move(dpi)),
      controller_(*this, link, sleeper, notifier, std::move(settingsPlaces), std::move(layouts)) {}

// When preview_ is destroyed afterwards, WM_DESTROY has already cleared its handle, so its own
// DestroyForm returns at once.
ConfiguratorWindow::~ConfiguratorWindow() {
  // Windows takes the owned preview down with it.
  DestroyForm();
}

PreviewView& ConfiguratorWindow::ShowPreview() {
  // Made once: closing the preview hides it, and later calls show the same window again.
  if (!preview_) preview_ = std::make_unique<PreviewWindow>(controller_, Window(), DpiSource());
  preview_->ShowInFront();
  return *preview_;
}

// Selecting an entry rewrites the box's text and selecting none clears it, so the name is written
// after the selection; a name the list lacks still shows.
void ConfiguratorWindow::ShowKey(int slot, int position, const std::string& name, bool ctrl) {
  SetTicked(ControlOf(ControlRole::Ctrl, slot, position), ctrl);
  HWND key = ControlOf(ControlRole::Key, slot, position);
  // The entry of exactly that name (the list's own search ignores case), or none.
  ::SendMessageW(key, CB_SETCURSEL, static_cast<WPARAM>(KeyNameIndex(name)), 0);
  ::SetWindowTextW(key, Wide(name).c_str());
  ShowWholeName(key);
}

void ConfiguratorWindow::ShowSwitch(int bit, bool ticked) {
  SetTicked(ControlOf(ControlRole::Switch, 0, bit), ticked);
}

void ConfiguratorWindow::SetBusy(bool busy) {
  ShowBusy(Window(), busy);
}

void ConfiguratorWindow::CloseWindow() {
  Close();
}

}  // namespace stripe::win32::configurator
