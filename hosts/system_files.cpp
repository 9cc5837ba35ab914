// The system's files as the core asks for them, and the running program's settings places:
// the same over both hosts' file functions.
#include "core/system_files.h"
#include "core/file_io.h"

namespace stripe {
namespace {

class SystemFileSystem final : public FileSystem {
 public:
  std::optional<std::string> Read(const std::filesystem::path& path) const override {
    return ReadWholeFile(path);
  }
  bool Replace(const std::filesystem::path& path, const std::string& content) const override {
    return ReplaceFileAtomically(path, content);
  }
  bool MayWrite(const std::filesystem::path& path) const override { return stripe::MayWrite(path); }
  std::string LastErrorText() const override { return LastFileErrorText(); }
  PathKind Kind(const std::filesystem::path& path) const override {
    std::error_code error;
    const auto status = std::filesystem::status(path, error);
    // A folder on the way that may not be searched (/root) hides what is there: something the
    // load is given, to say it cannot be read and why, rather than a file that is missing.
    if (error && error != std::errc::no_such_file_or_directory &&
        error != std::errc::not_a_directory)
      return PathKind::Other;
    if (error || !std::filesystem::exists(status)) return PathKind::None;
    if (std::filesystem::is_regular_file(status)) return PathKind::File;
    if (std::filesystem::is_directory(status)) return PathKind::Folder;
    return PathKind::Other;
  }
  bool MakeFolder(const std::filesystem::path& path) const override {
    std::error_code error;
    std::filesystem::create_directories(path, error);
    return !error;
  }
  // Made whole under another name and renamed into place: a copy cut short (a full disk)
  // would otherwise stay, and every later load would prefer it to the intact original. The
  // new file is this user's, writable whatever the original's permissions.
  bool CopyToOwn(const std::filesystem::path& from,
                 const std::filesystem::path& to) const override {
    const auto content = ReadWholeFile(from);
    return content && ReplaceFileAtomically(to, *content);
  }
};

}  // namespace

std::unique_ptr<FileSystem> MakeSystemFileSystem() {
  return std::make_unique<SystemFileSystem>();
}

SettingsPlaces ProgramSettingsPlaces(const FileSystem& files) {
  const auto folder = ExecutableFolder();
  return {files, folder, UserSettingsFolder(folder)};
}

}  // namespace stripe
