#include "cli/stops.h"

namespace stripe::cli {

const std::atomic<bool>& CatchStops(CliContext& context) {
  if (context.CatchStopSignals) context.CatchStopSignals();
  static const std::atomic<bool> kNeverStop{false};
  return context.Stop ? *context.Stop : kNeverStop;
}

}  // namespace stripe::cli
