/*
 * Links the site's settings file to the records of what each reader was programmed with.
 * ReadSiteSettings takes the digest, tag and shown name from a single reading, and RecordState
 * compares that digest with a record's. Both recording functions end in the session's
 * RecordProgramming, so a record that cannot be written is noted in one place.
 */
#include "cli/site_settings.h"

#include "app/programming_records.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/sha256.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {

namespace {

// Holds the addresses of the session's host and files, so the result must not outlive them.
RecordKeeping Keeping(Session& session) {
  return {&session.Host, &session.Files, session.Context.Fleet};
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
  site.Tag = SiteTag(contents->Bytes);
  site.Name = ShownText(PathText(path.filename()));
  // Moved last, since the digest and tag above are computed from these bytes.
  site.Contents = std::move(*contents);
  return std::optional<SiteSettings>(std::move(site));
}

std::string TagIfSite(Session& session, const std::string& sha256) {
  return stripe::TagIfSite(Keeping(session), sha256);
}

std::string RecordState(const ReaderRecord* record, const std::optional<SiteSettings>& site) {
  if (!record || !site) return "unknown";
  // Both must hold: a record with the site's digest but a result other than "programmed" gives
  // "other".
  return record->Result == "programmed" && record->Sha256 == site->Sha256 ? "current" : "other";
}

bool RecordProgramming(Session& session, const std::string& hid_interface, const std::string& name,
                       const std::string& sha256, const std::string& tag, const std::string& by,
                       const std::string& result) {
  const auto failure =
      stripe::RecordProgramming(Keeping(session), hid_interface, {name, sha256, tag}, by, result);
  if (!failure) return true;
  session.Output.Note(Fill(Tr("the record of {1} cannot be written to {2}: {3}"),
                           {failure->Node, ShownPath(failure->File), failure->Reason}));
  return false;
}

void RecordSettingsProgramming(Session& session, const ProgramOutcome& outcome,
                               const ReaderSettings& settings, const std::string& name,
                               const std::string& by) {
  if (outcome.Interface.empty() || outcome.InUse) return;
  const ProgrammedWith with = SettingsProgrammedWith(Keeping(session), settings, name);
  // The returned bool is dropped: a failed write has already been noted, and the caller's outcome
  // stays as it was.
  RecordProgramming(session, outcome.Interface, with.File, with.Sha256, with.Tag, by,
                    RecordedResult(outcome.Programmed, outcome.Gone));
}

}  // namespace stripe::cli
