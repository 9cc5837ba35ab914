/*
 * Converts between paths and UTF-8 text through char8_t strings, whose type tells std::filesystem
 * the encoding.
 */
#include "core/path_text.h"

namespace stripe {

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

std::filesystem::path PathFromText(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace stripe
