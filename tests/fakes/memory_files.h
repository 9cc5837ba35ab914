#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <string>

#include "core/file_system.h"

namespace stripe::testing {

// Files kept in memory, for the core's settings code without a disk: each file's content,
// the folders, and what this user may not write or read.
struct MemoryFiles final : FileSystem {
  mutable std::map<std::filesystem::path, std::string> Files;
  mutable std::set<std::filesystem::path> Folders;
  mutable std::set<std::filesystem::path> ReadOnly;    // files, or folders that take no new file
  mutable std::set<std::filesystem::path> Unreadable;  // files there that this user may not read

  PathKind Kind(const std::filesystem::path& path) const override {
    if (Files.count(path) != 0) return PathKind::File;
    if (Folders.count(path) != 0) return PathKind::Folder;
    return PathKind::None;
  }
  std::optional<std::string> Read(const std::filesystem::path& path) const override {
    const auto file = Files.find(path);
    if (file == Files.end() || Unreadable.count(path) != 0) return std::nullopt;
    return file->second;
  }
  bool Replace(const std::filesystem::path& path, const std::string& content) const override {
    if (!MayWrite(Files.count(path) != 0 ? path : path.parent_path())) return false;
    Files[path] = content;
    return true;
  }
  std::string LastErrorText() const override { return "Permission denied"; }
  bool MayWrite(const std::filesystem::path& path) const override {
    return ReadOnly.count(path) == 0 && Kind(path) != PathKind::None;
  }
  bool MakeFolder(const std::filesystem::path& path) const override {
    for (auto folder = path; !folder.empty() && folder != folder.root_path();
         folder = folder.parent_path()) {
      Folders.insert(folder);
    }
    return true;
  }
  bool CopyToOwn(const std::filesystem::path& from,
                 const std::filesystem::path& to) const override {
    if (Files.count(from) == 0 || Folders.count(to.parent_path()) == 0) return false;
    Files[to] = Files.at(from);
    ReadOnly.erase(to);
    return true;
  }
};

}  // namespace stripe::testing
