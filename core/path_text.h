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
// A path as a message shows it: PathText through the boundary of outside text (ShownText),
// bounded as long as a path may be, for a name is whatever its maker chose (escape bytes,
// bytes that are not UTF-8, a line break).
std::string ShownPath(const std::filesystem::path& path);
std::filesystem::path PathFromText(std::string_view text);

}  // namespace stripe
