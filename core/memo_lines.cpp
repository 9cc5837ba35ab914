/*
 * Finds a memo's last line and works out what to insert so that an appended line stands alone.
 */
#include "core/memo_lines.h"

namespace stripe {

std::string LastLine(std::string_view text) {
  // Only one break is dropped, so "a\n\n" gives an empty line.
  if (!text.empty() && text.back() == '\n') text.remove_suffix(1);
  const auto lastBreak = text.rfind('\n');
  return std::string(lastBreak == std::string_view::npos ? text : text.substr(lastBreak + 1));
}

std::string LineInsertion(std::string_view text, std::string_view line) {
  if (text.empty() || text.back() == '\n') return std::string(line) + "\n";
  return "\n" + std::string(line);
}

}  // namespace stripe
