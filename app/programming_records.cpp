#include "app/programming_records.h"

#include <ctime>

#include "core/file_io.h"
#include "core/ini_document.h"
#include "core/iso_time.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/settings_file.h"
#include "core/settings_schema.h"
#include "core/sha256.h"

namespace stripe {

namespace {

// The site file's bytes, where there is a site file and records are kept.
std::optional<std::string> SiteBytes(const RecordKeeping& keeping) {
  const auto& path = keeping.Places.SiteFile;
  if (!RecordsKept(keeping) || path.empty() || keeping.Files->Kind(path) != PathKind::File) {
    return std::nullopt;
  }
  return keeping.Files->Read(path);
}

// What the reader is left holding: its slots and switches. The records of adapted parts
// only tell a window what the keys meant, and go to no reader.
bool ProgramAlike(const ReaderSettings& one, const ReaderSettings& other) {
  return one.Slots == other.Slots && one.EnableFlags == other.EnableFlags;
}

}  // namespace

std::string SiteTag(const std::string& siteBytes) {
  return ShownText(IniDocument(siteBytes).ReadText("site", "tag", ""), 64);
}

const char* RecordedResult(bool programmed, bool gone) {
  return programmed ? "programmed" : gone ? "unplugged" : "failed";
}

bool RecordsKept(const RecordKeeping& keeping) {
  const auto& path = keeping.Places.RecordsFile;
  return keeping.Host && keeping.Files && !path.empty() &&
         keeping.Files->Kind(path.parent_path()) == PathKind::Folder;
}

std::string TagIfSite(const RecordKeeping& keeping, const std::string& sha256) {
  // Compared by its bytes alone: what a site file's settings say is sync's to say, not that
  // of every command that programs a reader.
  const auto bytes = SiteBytes(keeping);
  if (!bytes || Sha256Hex(*bytes) != sha256) return {};
  return SiteTag(*bytes);
}

ProgrammedWith SettingsProgrammedWith(const RecordKeeping& keeping, const ReaderSettings& settings,
                                      const std::string& name) {
  if (const auto bytes = SiteBytes(keeping)) {
    bool holdsSettings = false;
    try {
      const ReaderSettings site = ToReaderSettings(ParseSettingsFile(*bytes, holdsSettings));
      if (holdsSettings && ProgramAlike(site, settings)) {
        return {ShownText(PathText(keeping.Places.SiteFile.filename())), Sha256Hex(*bytes),
                SiteTag(*bytes)};
      }
    } catch (const SettingsConversionError&) {
      // A site file sync would refuse is no site file to be alike.
    }
  }
  return {name, Sha256Hex(UpdatedSettingsFile("", settings)), ""};
}

std::optional<RecordFailure> RecordProgramming(const RecordKeeping& keeping,
                                               const std::string& hid_interface,
                                               const ProgrammedWith& with, const std::string& by,
                                               const std::string& result) {
  if (!RecordsKept(keeping)) return std::nullopt;
  const UsbPlace place = keeping.Host->LocateOnUsb(hid_interface);
  const std::string key = RecordKey(place);
  if (key.empty()) return std::nullopt;
  const auto& path = keeping.Places.RecordsFile;
  const ReaderRecord record{ShownText(key),
                            ShownText(place.Serial),
                            ShownText(place.Path),
                            ShownText(keeping.Host->NodePath(hid_interface)),
                            with.File,
                            with.Sha256,
                            with.Tag,
                            IsoLocalTime(std::time(nullptr)),
                            by,
                            result};
  if (WriteRecord(*keeping.Files, path, record)) return std::nullopt;
  return RecordFailure{record.Node, path, LastFileErrorText()};
}

}  // namespace stripe
