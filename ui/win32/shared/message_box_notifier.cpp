/*
 * Both kinds of message hold the caller in one OK box until it is closed; an error differs only by
 * its icon.
 */
#include "ui/win32/shared/message_box_notifier.h"

#include <windows.h>

#include "app/window_texts.h"
#include "hosts/win32/wide_text.h"

namespace stripe::win32 {
namespace {

// With no active window on this thread, GetActiveWindow gives null and the box has no owner.
void Show(const std::string& text, UINT icon) {
  ::SetCursor(::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW)));
  ::MessageBoxW(::GetActiveWindow(), Wide(text).c_str(), Wide(kApplicationTitle).c_str(),
                MB_OK | icon);
}

}  // namespace

void MessageBoxNotifier::ShowMessage(const std::string& text) {
  Show(text, 0);
}

void MessageBoxNotifier::ShowError(const std::string& text) {
  Show(text, MB_ICONERROR);
}

}  // namespace stripe::win32
