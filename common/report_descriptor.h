#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace stripe {

// The length in bytes of the largest output report that a HID report descriptor declares,
// counted the way Windows fills OutputReportByteLength: the report's bits rounded up to whole
// bytes, plus one byte for the report ID, which counts even when the device uses no report
// IDs. 0 when there is no output report. Nothing when the descriptor is malformed (an item
// runs past the end, a Pop without a Push) or the report would not fit 16 bits.
std::optional<std::uint16_t> OutputReportByteLength(std::span<const std::uint8_t> descriptor);

}  // namespace stripe
