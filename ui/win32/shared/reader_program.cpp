#include "ui/win32/shared/reader_program.h"

namespace stripe::win32 {

void HandleMessage(HWND window, MSG& message) {
  if (::IsDialogMessageW(window, &message)) return;
  ::TranslateMessage(&message);
  ::DispatchMessageW(&message);
}

int RunMessageLoop(HWND window) {
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) HandleMessage(window, message);
  return 0;
}

}  // namespace stripe::win32
