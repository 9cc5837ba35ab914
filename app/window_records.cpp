/*
 * Turns a window's finished programming into one record: the link's state decides whether anything
 * is written and, together with `programmed`, which result the record carries.
 */
#include "app/window_records.h"

namespace stripe {

void RecordWindowProgramming(const RecordKeeping& records, const ReaderLink& link,
                             const ReaderSettings& settings, const std::string& name,
                             const std::string& by, bool programmed) {
  if (link.Interface().empty() || link.FoundInUse() || !RecordsKept(records)) return;
  RecordProgramming(records, link.Interface(), SettingsProgrammedWith(records, settings, name), by,
                    RecordedResult(programmed, link.WentAway()));
}

}  // namespace stripe
