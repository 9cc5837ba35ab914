/*
 * Reads signed 32-bit numbers from settings text, with one parser for sign, prefix and range that
 * serves both decimal and hexadecimal.
 */
#include "core/profile_number.h"

#include <charconv>
#include <limits>

namespace stripe {
namespace {

std::optional<std::int32_t> ParseSigned(std::string_view text, int base) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  // At least one character must follow the prefix, so "0x" alone fails. Without a prefix base 16
  // is refused, which leaves "10" to be read as decimal ten.
  if (base == 16 && text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    text.remove_prefix(2);
  } else if (base == 16) {
    return std::nullopt;
  }
  // from_chars takes no sign of its own here, so "--1" and "+-1" stay errors.
  if (text.empty() || text.front() == '-' || text.front() == '+') return std::nullopt;
  // 64 bits hold the magnitude 2147483648, so "-2147483648" is accepted while the same number
  // without the sign fails the range test.
  std::int64_t magnitude = 0;
  const auto* end = text.data() + text.size();
  const auto [ptr, error] = std::from_chars(text.data(), end, magnitude, base);
  if (error != std::errc{} || ptr != end) return std::nullopt;
  const std::int64_t value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<std::int32_t>::min() ||
      value > std::numeric_limits<std::int32_t>::max()) {
    return std::nullopt;
  }
  return static_cast<std::int32_t>(value);
}

}  // namespace

std::optional<std::int32_t> ParseDecimal(std::string_view text) {
  return ParseSigned(text, 10);
}

std::int32_t ParseProfileNumber(std::string_view text, std::int32_t fallback) {
  if (const auto hex = ParseSigned(text, 16)) return *hex;
  return ParseDecimal(text).value_or(fallback);
}

}  // namespace stripe
