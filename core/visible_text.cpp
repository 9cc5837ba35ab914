/*
 * Rewrites control bytes so that they can be read on screen, and counts the columns of UTF-8 text.
 */
#include "core/visible_text.h"

namespace stripe {

std::string VisibleText(std::string_view text) {
  std::string visible;
  for (const char c : text) {
    if (c == '\r') {
      visible += "⏎";
    } else if (c == '\t') {
      visible += "⇥";
    } else if (c >= 0 && c < 0x20) {
      visible += '^';
      // A line feed, 0x0A, becomes 0x4A and shows as ^J.
      visible += static_cast<char>(c + 0x40);
    } else if (c == 0x7F) {
      visible += "^?";
    } else {
      // The bytes of a multi-byte character also end here, negative where char is signed, and pass
      // unchanged.
      visible += c;
    }
  }
  return visible;
}

std::string QuotedText(std::string_view text) {
  return "'" + VisibleText(text) + "'";
}

std::size_t TextWidth(std::string_view text) {
  std::size_t width = 0;
  // Each byte that does not continue a character begins one.
  for (const char c : text) width += (static_cast<unsigned char>(c) & 0xc0) != 0x80;
  return width;
}

}  // namespace stripe
