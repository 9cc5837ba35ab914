#include "cli/station_log.h"

#include <fcntl.h>
#include <nettle/sha2.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

#include "core/file_io.h"
#include "hosts/linux/write_all.h"

namespace stripe::cli {
std::string CsvRow(const std::vector<std::string>& fields) {
  std::string row;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) row += ',';
    const std::string& field = fields[i];
    if (field.find_first_of(",\"\r\n") == std::string::npos) {
      row += field;
      continue;
    }
    row += '"';
    for (const char c : field) {
      if (c == '"') row += '"';
      row += c;
    }
    row += '"';
  }
  return row + "\r\n";
}

const std::vector<std::string>& StationLog::Columns() {
  static const std::vector<std::string> kColumns = {
      "time",          "node",          "usb_path",        "serial",
      "ids",           "settings_file", "settings_sha256", "programming",
      "test_verdicts", "result"};
  return kColumns;
}

std::unique_ptr<StationLog> StationLog::Open(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  auto log = std::unique_ptr<StationLog>(new StationLog(fd));
  struct stat info {};
  if (::fstat(fd, &info) == 0 && info.st_size == 0 && !log->Append(Columns())) return nullptr;
  return log;
}

StationLog::~StationLog() {
  ::close(fd_);
}

bool StationLog::Append(const std::vector<std::string>& fields) {
  // One write per row: with O_APPEND, rows of readers that finish together never interleave.
  if (!WriteAll(fd_, CsvRow(fields))) return false;
  return ::fsync(fd_) == 0;
}

std::string Sha256Hex(const std::string& bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  std::string hex;
  for (const std::uint8_t byte : digest) {
    char pair[3];
    std::snprintf(pair, sizeof pair, "%02x", byte);
    hex += pair;
  }
  return hex;
}

}  // namespace stripe::cli
