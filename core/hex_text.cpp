#include "core/hex_text.h"

namespace stripe {

std::string HexText(std::span<const std::uint8_t> bytes, std::string_view between) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string text;
  for (const std::uint8_t byte : bytes) {
    if (!text.empty()) text += between;
    text += kDigits[byte >> 4];
    text += kDigits[byte & 0x0F];
  }
  return text;
}

}  // namespace stripe
