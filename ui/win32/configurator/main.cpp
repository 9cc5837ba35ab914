#include <windows.h>

#include <memory>

#include "core/reader_link.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "core/system_host.h"
#include "ui/win32/configurator/configurator_window.h"
#include "ui/win32/shared/message_box_notifier.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  const std::unique_ptr<stripe::HidHost> host = stripe::MakeSystemHost();
  stripe::win32::MessageBoxNotifier notifier;
  stripe::ThreadSleeper sleeper;
  stripe::ReaderLink link(*host, notifier);
  stripe::win32::configurator::TForm1 form(link, sleeper, notifier,
                                           stripe::ProgramSettingsPlaces());
  ::ShowWindow(form.Window(), show);
  MSG message;
  while (::GetMessageW(&message, nullptr, 0, 0) > 0) {
    // Tab, the arrow keys and the "&" access keys, as in a dialog.
    if (::IsDialogMessageW(form.Window(), &message)) continue;
    ::TranslateMessage(&message);
    ::DispatchMessageW(&message);
  }
  return 0;
}
