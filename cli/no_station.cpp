// Where the system tells of no hot-plug, stripectl offers no station; this stands in for it.
#include "cli/commands.h"

namespace stripe::cli {

int RunStation(Session& session, const StationOptions&, DeviceWatcher&, const std::atomic<bool>&) {
  session.Output.Err("stripectl: this system does not tell of readers being plugged in");
  return kExitFailed;
}

}  // namespace stripe::cli
