// The readers Windows shows the programs: SetupAPI and hid.dll; no hot-plug that the bench
// station could follow.
#include "core/system_readers.h"

#include "hosts/win32/windows_hid_host.h"

namespace stripe {

std::unique_ptr<HidHost> MakeSystemHost() {
  return std::make_unique<WindowsHidHost>();
}

const WatcherFactory kSystemWatcher = nullptr;

}  // namespace stripe
