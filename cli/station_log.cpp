#include "cli/station_log.h"

#include "core/csv_row.h"

namespace stripe::cli {
const std::vector<std::string>& StationLog::Columns() {
  static const std::vector<std::string> kColumns = {
      "time",          "node",          "usb_path",        "serial",
      "ids",           "settings_file", "settings_sha256", "programming",
      "test_verdicts", "result"};
  return kColumns;
}

std::unique_ptr<StationLog> StationLog::Open(const std::filesystem::path& path) {
  auto file = AppendOnlyFile::Open(path);
  if (!file) return nullptr;
  // The constructor is private, out of reach of std::make_unique.
  auto log = std::unique_ptr<StationLog>(new StationLog(std::move(file)));
  // A file that already has content keeps its header; if the header cannot be written, no log is
  // handed out.
  if (log->file_->WasEmpty() && !log->Append(Columns())) return nullptr;
  return log;
}

bool StationLog::Append(const std::vector<std::string>& fields) {
  // One write per row: rows of readers that finish together never interleave.
  return file_->Append(CsvRow(fields));
}

}  // namespace stripe::cli
