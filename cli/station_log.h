#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/file_io.h"

namespace stripe::cli {

// The bench's record: opened for append, one whole row per write (CsvRow), flushed to disk
// after each, so that a crash or a power cut loses at most the row being written.
class StationLog {
 public:
  static const std::vector<std::string>& Columns();
  // Nothing when the file cannot be opened for append. The header goes into a new file.
  static std::unique_ptr<StationLog> Open(const std::filesystem::path& path);
  bool Append(const std::vector<std::string>& fields);

 private:
  explicit StationLog(std::unique_ptr<AppendOnlyFile> file) : file_(std::move(file)) {}
  std::unique_ptr<AppendOnlyFile> file_;
};

}  // namespace stripe::cli
