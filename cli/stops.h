#pragma once

#include <atomic>

#include "cli/cli_context.h"

namespace stripe::cli {

// Ctrl+C and SIGTERM from here on set the stop a long-running command watches (only such a
// command outlives them, to end cleanly); the stop to watch, one that never comes without.
const std::atomic<bool>& CatchStops(CliContext& context);

}  // namespace stripe::cli
