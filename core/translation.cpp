/*
 * Passes English through unchanged, and fills numbered placeholders in one pass, so braces inside
 * an inserted value are not expanded again.
 */
#include "core/translation.h"

#include <vector>

namespace stripe {

std::string AsWritten(const char* english) {
  return english;
}

std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values) {
  const std::vector<std::string_view> given(values);
  std::string text;
  for (std::size_t i = 0; i < pattern.size(); ++i) {
    const bool placeholder = pattern[i] == '{' && i + 2 < pattern.size() && pattern[i + 1] >= '1' &&
                             pattern[i + 1] <= '9' && pattern[i + 2] == '}';
    if (placeholder) {
      const auto index = static_cast<std::size_t>(pattern[i + 1] - '1');
      // A number with no value, such as {3} when two are given, stays in the text as written.
      if (index < given.size()) {
        text += given[index];
        i += 2;
        continue;
      }
    }
    text += pattern[i];
  }
  return text;
}

}  // namespace stripe
