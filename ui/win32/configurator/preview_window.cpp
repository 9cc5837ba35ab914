/*
 * Fills and reads the preview's controls for the configurator's controller, which receives this
 * window's commands and layout switches and decides what to show.
 */
#include "ui/win32/configurator/preview_window.h"

#include "app/window_tables.h"
#include "hosts/win32/wide_text.h"
#include "ui/win32/shared/reader_memo.h"

namespace stripe::win32::configurator {

PreviewWindow::PreviewWindow(ConfiguratorController& configurator, HWND owner, DpiAnswers dpi)
    : TableWindow(PreviewWindowTable(), owner, std::move(dpi)), configurator_(configurator) {}

PreviewWindow::~PreviewWindow() {
  DestroyForm();
}

// CB_SETCURSEL sends no CBN_SELCHANGE, so refilling the box does not come back as a choice by the
// user; a `chosen` of -1 leaves nothing selected.
void PreviewWindow::ShowLayouts(const std::vector<std::string>& names, int chosen) {
  HWND box = ControlOf(ControlRole::PreviewLayout);
  ::SendMessageW(box, CB_RESETCONTENT, 0, 0);
  for (const std::string& name : names) {
    ::SendMessageW(box, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(name).c_str()));
  }
  ::SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(chosen), 0);
}

// The zero-based index in the list, or -1 (CB_ERR) while nothing is selected.
int PreviewWindow::ChosenLayout() const {
  return static_cast<int>(
      ::SendMessageW(ControlOf(ControlRole::PreviewLayout), CB_GETCURSEL, 0, 0));
}

int PreviewWindow::ChosenCard() const {
  return static_cast<int>(::SendMessageW(ControlOf(ControlRole::PreviewCard), CB_GETCURSEL, 0, 0));
}

void PreviewWindow::ShowReceived(const std::string& text) {
  ::SetWindowTextW(ControlOf(ControlRole::PreviewText), EditText(text).c_str());
}

void PreviewWindow::ShowAdvice(const std::string& line) {
  ::SetWindowTextW(ControlOf(ControlRole::PreviewAdvice), Wide(line).c_str());
}

}  // namespace stripe::win32::configurator
