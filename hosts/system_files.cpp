// The system's files as the core asks for them, and the running program's settings places:
// the same over both hosts' file functions.
#include "core/file_io.h"
#include "core/system_host.h"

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
