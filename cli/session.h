#pragma once

#include "cli/cli_context.h"
#include "cli/console.h"
#include "core/file_system.h"
#include "core/hid_host.h"

namespace stripe::cli {

// What every command works with: its surroundings, the readers' host, where it speaks, and
// the files it reads and writes.
struct Session {
  CliContext& Context;
  HidHost& Host;
  Console& Output;
  const FileSystem& Files;
};

}  // namespace stripe::cli
