#include "cli/site_settings.h"

#include <ctime>

#include "core/file_io.h"
#include "core/ini_document.h"
#include "core/iso_time.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/sha256.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {

namespace {

// A machine without the records' folder (the package makes it) keeps no records.
bool RecordsKept(Session& session) {
  const auto& path = session.Context.Fleet.RecordsFile;
  return !path.empty() && session.Files.Kind(path.parent_path()) == PathKind::Folder;
}

}  // namespace

Expected<std::optional<SiteSettings>> ReadSiteSettings(Session& session) {
  const auto& path = session.Context.Fleet.SiteFile;
  if (path.empty() || session.Files.Kind(path) == PathKind::None) {
    return std::optional<SiteSettings>();
  }
  auto contents = ReadSettingsFile(session.Files, path, SettingsUse::kProgrammed, session.Output);
  if (!contents) return contents.Error();
  SiteSettings site;
  site.Sha256 = Sha256Hex(contents->Bytes);
  // The tag names a version, as IT writes it: shown as text, bounded as any outside text.
  site.Tag = ShownText(IniDocument(contents->Bytes).ReadText("site", "tag", ""), 64);
  site.Name = ShownText(PathText(path.filename()));
  site.Contents = std::move(*contents);
  return std::optional<SiteSettings>(std::move(site));
}

std::string TagIfSite(Session& session, const std::string& sha256) {
  // Compared by its bytes alone: what a site file's settings say is sync's to say, not that
  // of every command that programs a reader; and only for a record, where records are kept.
  const auto& path = session.Context.Fleet.SiteFile;
  if (!RecordsKept(session) || path.empty() || session.Files.Kind(path) != PathKind::File) {
    return {};
  }
  const auto bytes = session.Files.Read(path);
  if (!bytes || Sha256Hex(*bytes) != sha256) return {};
  return ShownText(IniDocument(*bytes).ReadText("site", "tag", ""), 64);
}

std::string RecordState(const ReaderRecord* record, const std::optional<SiteSettings>& site) {
  if (!record || !site) return "unknown";
  return record->Result == "programmed" && record->Sha256 == site->Sha256 ? "current" : "other";
}

bool RecordProgramming(Session& session, const std::string& hid_interface, const std::string& name,
                       const std::string& sha256, const std::string& tag, const std::string& by,
                       const std::string& result) {
  const UsbPlace place = session.Host.LocateOnUsb(hid_interface);
  const std::string key = RecordKey(place);
  if (key.empty() || !RecordsKept(session)) return true;
  const auto& path = session.Context.Fleet.RecordsFile;
  const ReaderRecord record{ShownText(key),
                            ShownText(place.Serial),
                            ShownText(place.Path),
                            ShownText(session.Host.NodePath(hid_interface)),
                            name,
                            sha256,
                            tag,
                            IsoLocalTime(std::time(nullptr)),
                            by,
                            result};
  if (WriteRecord(session.Files, path, record)) return true;
  session.Output.Note(Fill(Tr("the record of {1} cannot be written to {2}: {3}"),
                           {record.Node, ShownPath(path), LastFileErrorText()}));
  return false;
}

}  // namespace stripe::cli
