#pragma once

#include <optional>
#include <string>

#include "app/reader_records.h"
#include "cli/commands.h"
#include "cli/outcome.h"
#include "cli/session.h"
#include "cli/settings_input.h"

// The chain's settings for this shop's readers, and the records of what was programmed.
namespace stripe::cli {

// The site's settings file as its readers are to be programmed with it.
struct SiteSettings {
  SettingsFileContents Contents;
  std::string Sha256;
  std::string Tag;   // [site] tag=, as IT names the version ("2027-01"); empty for none
  std::string Name;  // the file's name, as records keep it
};

// The site's settings file (CliContext::Fleet), read to be programmed: nothing where there is
// none; a failure that says why where it cannot be read or holds no settings (never zeros).
Expected<std::optional<SiteSettings>> ReadSiteSettings(Session& session);

// Whether a reader's record is the site file's: "current" (it was last programmed here with
// the site file), "other" (with another file, or its last programming failed), "unknown" (no
// record, or no site file to compare with).
std::string RecordState(const ReaderRecord* record, const std::optional<SiteSettings>& site);

// The site file's tag where `sha256` is the site file's; empty otherwise (and with no site
// file, or one that cannot be read: a record need not say which).
std::string TagIfSite(Session& session, const std::string& sha256);

// Records a programming of the reader at `hid_interface` with settings of these bytes (`name`
// as shown, `tag` where it is the site file), by `by`, with its result. False, having said so
// as a note, when the record could not be written; true for a reader known by no key, which
// has no record to write.
bool RecordProgramming(Session& session, const std::string& hid_interface, const std::string& name,
                       const std::string& sha256, const std::string& tag, const std::string& by,
                       const std::string& result);

// Records the programming of `outcome`'s reader with settings that are no file's bytes (a
// test's preset, named `name`), as the windows record theirs; nothing for a reader that was
// not found, or was held by another program.
void RecordSettingsProgramming(Session& session, const ProgramOutcome& outcome,
                               const ReaderSettings& settings, const std::string& name,
                               const std::string& by);

}  // namespace stripe::cli
