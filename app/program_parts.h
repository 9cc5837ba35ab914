#pragma once

#include <memory>

#include "app/keyboard_layouts.h"
#include "app/programming_records.h"
#include "core/file_system.h"
#include "core/hid_host.h"
#include "core/notifier.h"
#include "core/portuguese.h"
#include "core/reader_link.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "core/system_files.h"
#include "core/system_readers.h"

namespace stripe {

// What a window program that programs the reader is made of, from the system's host: its HID
// interfaces and files, real pauses, and settings files beside the executable (or the
// user's copies). Both kits' programs start from it; whatever links it links the host.
struct ProgramParts {
  // In the session the program decided it runs in, at its start.
  ProgramParts(Notifier& notifier, DesktopSession session)
      : Session(session),
        Host(MakeSystemHost()),
        Files(MakeSystemFileSystem()),
        Link(*Host, notifier),
        Places(ProgramSettingsPlaces(*Files)) {}

  DesktopSession Session;
  std::unique_ptr<HidHost> Host;
  std::unique_ptr<FileSystem> Files;
  ThreadSleeper Sleeper;
  ReaderLink Link;
  SettingsPlaces Places;
  KeyboardLayouts Layouts = SystemLayouts(Session, Portuguese);
  // Where the windows record what they programmed, as every program here records it.
  RecordKeeping Records{Host.get(), Files.get(), SystemFleetPlaces()};
};

}  // namespace stripe
