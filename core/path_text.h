#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Paths as the programs show them and take them in: UTF-8 text on every system. A path's
// own string() and its constructor from a std::string go through the ANSI code page on
// Windows, which turns "Configuração" into mojibake and cannot hold every user's name; these
// never do.
namespace stripe {

std::string PathText(const std::filesystem::path& path);
std::filesystem::path PathFromText(std::string_view text);

}  // namespace stripe
