#include "core/key_positions.h"

#include <array>

namespace stripe {
namespace {

// Usages 0x04 (A) to 0x45 (F12), in usage order, as the HID usage tables and the PC
// keyboard's scan code set 1 place them (0 where no key of the reader's list lies).
constexpr std::uint8_t kFirstUsage = 0x04;
constexpr std::array<std::uint16_t, 0x45 - kFirstUsage + 1> kScanCodes{
    0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24,  // A-J
    0x25, 0x26, 0x32, 0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14,  // K-T
    0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,                          // U-Z
    0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B,  // 1-0
    0x1C, 0x01, 0x0E, 0x0F, 0x39,                                // Enter Esc Backspace Tab Space
    0x0C, 0x0D, 0x1A, 0x1B, 0x2B,                                // - = [ ] backslash
    0x00,                                                        // the non-US # key
    0x27, 0x28, 0x29, 0x33, 0x34, 0x35,                          // ; ' ` , . /
    0x00,                                                        // Caps Lock
    0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x40, 0x41, 0x42, 0x43, 0x44,  // F1-F10
    0x57, 0x58,                                                  // F11 F12
};

}  // namespace

std::optional<std::uint16_t> PcScanCode(std::uint8_t usage) {
  if (usage < kFirstUsage || usage - kFirstUsage >= static_cast<int>(kScanCodes.size())) {
    return std::nullopt;
  }
  const std::uint16_t code = kScanCodes[static_cast<std::size_t>(usage - kFirstUsage)];
  if (code == 0) return std::nullopt;
  return code;
}

}  // namespace stripe
