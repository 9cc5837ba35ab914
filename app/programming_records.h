#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "app/reader_records.h"
#include "core/file_system.h"
#include "core/hid_host.h"
#include "core/reader_settings.h"
#include "core/system_files.h"

// Recording what a program here wrote to a reader, by whichever program wrote it: a command,
// the station, the service, or a window.
namespace stripe {

// Where programmings are recorded: the host that tells a reader's place on USB, the files,
// and the fleet's places. One made with neither host nor files keeps no records.
struct RecordKeeping {
  HidHost* Host = nullptr;
  const FileSystem* Files = nullptr;
  FleetPlaces Places;
};

// Whether records are kept on this machine: only where the records' folder is (the package
// makes it).
bool RecordsKept(const RecordKeeping& keeping);

// What a reader was programmed with, as its record says it.
struct ProgrammedWith {
  std::string File;    // the settings file's name, as shown
  std::string Sha256;  // of the file's bytes
  std::string Tag;     // the site file's tag, where the bytes were the site file's
};

// The tag a site file's bytes give its version ([site] tag=, as IT writes it), shown as text
// and bounded as any outside text; empty for none.
std::string SiteTag(const std::string& siteBytes);

// The site file's tag where `sha256` is the site file's; empty otherwise (and with no site
// file, or one that cannot be read: a record need not say which).
std::string TagIfSite(const RecordKeeping& keeping, const std::string& sha256);

// What a window programmed, which holds settings rather than a file's bytes: the site file
// where the settings are the site file's own (the reader then holds what sync would have
// written), else `name` with the digest of the settings as a save writes them, so that two
// readers programmed alike have one digest.
ProgrammedWith SettingsProgrammedWith(const RecordKeeping& keeping, const ReaderSettings& settings,
                                      const std::string& name);

// A record that could not be written: of which reader, to which file, and the system's
// reason.
struct RecordFailure {
  std::string Node;
  std::filesystem::path File;
  std::string Reason;
};

// What a record says of a programming's result: "programmed", else "unplugged" where the
// reader went away during it, else "failed".
const char* RecordedResult(bool programmed, bool gone);

// Records a programming of the reader at `hid_interface`, by `by`, with its result
// (RecordedResult). Nothing when it was written, or when there is no
// record to write (no records kept, a reader known by no key); else why it could not be.
std::optional<RecordFailure> RecordProgramming(const RecordKeeping& keeping,
                                               const std::string& hid_interface,
                                               const ProgrammedWith& with, const std::string& by,
                                               const std::string& result);

}  // namespace stripe
