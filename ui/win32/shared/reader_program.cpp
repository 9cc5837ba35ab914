#include "ui/win32/shared/reader_program.h"

namespace stripe::win32 {

void HandleMessage(HWND window, MSG& message) {
  // The main window's, or another of the program's windows' (the preview) when the message
  // is for one of those.
  HWND form = message.hwnd ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
  if (form != window && (!form || ::GetWindow(form, GW_OWNER) != window)) form = window;
  if (::IsDialogMessageW(form, &message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

int RunMessageLoop(HWND window) {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) HandleMessage(window, message);
  return 0;
}

}  // namespace stripe::win32
