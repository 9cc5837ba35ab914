#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace stripe {

// What stands at a path.
enum class PathKind { None, File, Folder, Other };

// What the core needs of the system's files, given by the host as it gives the HID
// interfaces: the core finds, reads, writes and copies settings files through it alone and
// links no host.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual PathKind Kind(const std::filesystem::path& path) const = 0;
  // The whole content of a regular file, or nothing when it cannot be read.
  virtual std::optional<std::string> Read(const std::filesystem::path& path) const = 0;
  // Puts `content` at `path` all at once, so that a failure at any point leaves the old
  // file as it was; false when it failed.
  virtual bool Replace(const std::filesystem::path& path, const std::string& content) const = 0;
  // Whether this user may write the file (or, for a folder, create files in it).
  virtual bool MayWrite(const std::filesystem::path& path) const = 0;
  // The system's own words for why the last of these calls that failed on this thread failed.
  virtual std::string LastErrorText() const = 0;
  // Makes the folder and those above it that are missing; false when it cannot.
  virtual bool MakeFolder(const std::filesystem::path& path) const = 0;
  // A copy of the file at `from` at `to`, which this user may write whatever the original's
  // permissions; false when it cannot be made, and then nothing is left at `to`.
  virtual bool CopyToOwn(const std::filesystem::path& from,
                         const std::filesystem::path& to) const = 0;
};

}  // namespace stripe
