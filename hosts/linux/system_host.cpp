// What Linux gives the programs: hidraw for the readers, udev for hot-plug.
#include <unistd.h>

#include "core/system_host.h"
#include "hosts/linux/hidraw_host.h"
#include "hosts/linux/udev_watcher.h"

namespace stripe {

std::unique_ptr<HidHost> MakeSystemHost() {
  return std::make_unique<HidrawHost>();
}

bool SystemFollowsHotPlug() {
  return true;
}

std::unique_ptr<DeviceWatcher> MakeSystemWatcher() {
  return UdevWatcher::Create();
}

bool StreamIsTerminal(int stream) {
  return ::isatty(stream) == 1;
}

void PrepareConsole() {}

std::vector<std::string> ProgramArguments(int argc, char** argv) {
  return {argv + (argc > 0 ? 1 : 0), argv + argc};
}

}  // namespace stripe
