#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace stripe {

// A whole decimal number with an optional sign, within 32 bits; nothing for any other text
// ("0A", "3.5", "", " 3").
std::optional<std::int32_t> ParseDecimal(std::string_view text);

// A settings number: decimal with an optional sign, or hexadecimal after 0x or 0X; the
// default for anything else.
std::int32_t ParseProfileNumber(std::string_view text, std::int32_t fallback);

}  // namespace stripe
