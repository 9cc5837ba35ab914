// The readers Linux shows the programs: hidraw, and udev for hot-plug.
#include "core/system_readers.h"

#include "hosts/linux/hidraw_host.h"
#include "hosts/linux/udev_watcher.h"

namespace stripe {

std::unique_ptr<HidHost> MakeSystemHost() {
  return std::make_unique<HidrawHost>();
}

const WatcherFactory kSystemWatcher = []() -> std::unique_ptr<DeviceWatcher> {
  return UdevWatcher::Create();
};

}  // namespace stripe
