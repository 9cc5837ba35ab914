// What Windows gives the programs: SetupAPI and hid.dll for the readers; no hot-plug that
// the bench station could follow.
#include <io.h>
#include <windows.h>

#include "core/system_host.h"
#include "hosts/win32/windows_hid_host.h"

namespace stripe {

std::unique_ptr<HidHost> MakeSystemHost() {
  return std::make_unique<WindowsHidHost>();
}

bool SystemFollowsHotPlug() {
  return false;
}

std::unique_ptr<DeviceWatcher> MakeSystemWatcher() {
  return nullptr;
}

bool StreamIsTerminal(int stream) {
  return ::_isatty(stream) != 0;
}

void PrepareConsole() {
  // Paths and the programs' Portuguese words go out as UTF-8.
  ::SetConsoleOutputCP(CP_UTF8);
}

}  // namespace stripe
