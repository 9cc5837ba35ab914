#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace stripe {

// What the core needs of the system's files, given by the host as it gives the HID
// interfaces: the core reads and writes settings files through it and links no host.
class FileSystem {
 public:
  virtual ~FileSystem() = default;
  // The whole content of a regular file, or nothing when it cannot be read.
  virtual std::optional<std::string> Read(const std::filesystem::path& path) const = 0;
  // Puts `content` at `path` all at once, so that a failure at any point leaves the old
  // file as it was; false when it failed.
  virtual bool Replace(const std::filesystem::path& path, const std::string& content) const = 0;
  // Whether this user may write the file (or, for a folder, create files in it).
  virtual bool MayWrite(const std::filesystem::path& path) const = 0;
};

}  // namespace stripe
