#include "core/path_text.h"

#include "core/outside_text.h"

namespace stripe {

std::string PathText(const std::filesystem::path& path) {
  const std::u8string text = path.u8string();
  return {text.begin(), text.end()};
}

std::string ShownPath(const std::filesystem::path& path) {
  // PATH_MAX: a path the system takes is shown whole.
  constexpr std::size_t kLongestShownPath = 4096;
  return ShownText(PathText(path), kLongestShownPath);
}

std::filesystem::path PathFromText(std::string_view text) {
  return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

}  // namespace stripe
