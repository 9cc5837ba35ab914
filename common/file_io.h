#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace stripe {

// The whole content of a regular file (or a sysfs attribute), or nothing when it cannot be
// read.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path);

}  // namespace stripe
