#pragma once

#include <cstdint>
#include <optional>

namespace stripe {

// Where a key the reader types sits on a PC keyboard: its scan code (set 1, as Windows names
// keys), from its HID usage. Linux's evdev codes are these same numbers for every such key,
// so a layout on either system is asked about the same physical key. Nothing for a usage the
// reader cannot be programmed with.
std::optional<std::uint16_t> PcScanCode(std::uint8_t usage);

}  // namespace stripe
