#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace stripe {

// Bytes as two lower-case hexadecimal digits each, `between` between them: a digest
// ("5d8f…"), a report as stripectl prints it ("00 01 02 22").
std::string HexText(std::span<const std::uint8_t> bytes, std::string_view between = {});

}  // namespace stripe
