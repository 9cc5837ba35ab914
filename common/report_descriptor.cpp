/*
 * Walks a HID report descriptor item by item and sums the bits of its output items per report ID.
 * Global items set the size, count and ID that later output items use, so the order of items
 * matters. The largest sum becomes the byte length.
 */
#include "report_descriptor.h"

#include <algorithm>
#include <cstddef>
#include <map>
#include <vector>

namespace stripe {
namespace {

enum class ItemType : std::uint8_t { kMain = 0, kGlobal = 1, kLocal = 2, kReserved = 3 };

constexpr std::uint8_t kLongItemPrefix = 0xFE;
constexpr std::uint8_t kMainOutput = 0x9;
constexpr std::uint8_t kGlobalReportSize = 0x7;
constexpr std::uint8_t kGlobalReportId = 0x8;
constexpr std::uint8_t kGlobalReportCount = 0x9;
constexpr std::uint8_t kGlobalPush = 0xA;
constexpr std::uint8_t kGlobalPop = 0xB;

constexpr std::uint64_t kMaxReportBytes = 0xFFFF;

struct GlobalState {
  std::uint32_t ReportSize = 0;
  std::uint32_t ReportCount = 0;
  std::uint32_t ReportId = 0;
};

// Starts from the last byte: 34 12 gives 0x1234, and an item without data gives 0.
std::uint32_t LittleEndian(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) value = (value << 8) | bytes[i];
  return value;
}

}  // namespace

std::optional<std::uint16_t> OutputReportByteLength(std::span<const std::uint8_t> descriptor) {
  GlobalState globals;
  std::vector<GlobalState> stack;
  std::map<std::uint32_t, std::uint64_t> outputBits;  // per report ID

  std::size_t at = 0;
  while (at < descriptor.size()) {
    const std::uint8_t prefix = descriptor[at];
    if (prefix == kLongItemPrefix) {
      // A long item has a prefix, a size byte and a tag byte before its data; it is skipped whole.
      if (descriptor.size() - at < 3) return std::nullopt;
      const std::size_t dataSize = descriptor[at + 1];
      if (descriptor.size() - at - 3 < dataSize) return std::nullopt;
      at += 3 + dataSize;
      continue;
    }
    const std::size_t sizeCode = prefix & 0x3u;
    // The two size bits count 0, 1, 2 or 4 bytes, so code 3 means 4.
    const std::size_t dataSize = sizeCode == 3 ? 4 : sizeCode;
    if (descriptor.size() - at - 1 < dataSize) return std::nullopt;
    const auto type = static_cast<ItemType>((prefix >> 2) & 0x3u);
    const std::uint8_t tag = static_cast<std::uint8_t>(prefix >> 4);
    const std::uint32_t data = LittleEndian(descriptor.subspan(at + 1, dataSize));
    at += 1 + dataSize;

    if (type == ItemType::kMain && tag == kMainOutput) {
      std::uint64_t& bits = outputBits[globals.ReportId];
      bits += std::uint64_t{globals.ReportSize} * globals.ReportCount;
      // Checked after every addition, so the sum before it is small and adding even the largest
      // 32-bit product cannot overflow 64 bits.
      if (bits > kMaxReportBytes * 8) return std::nullopt;
    } else if (type == ItemType::kGlobal) {
      switch (tag) {
        case kGlobalReportSize:
          globals.ReportSize = data;
          break;
        case kGlobalReportCount:
          globals.ReportCount = data;
          break;
        case kGlobalReportId:
          globals.ReportId = data;
          break;
        case kGlobalPush:
          stack.push_back(globals);
          break;
        case kGlobalPop:
          if (stack.empty()) return std::nullopt;
          globals = stack.back();
          stack.pop_back();
          break;
        default:
          break;
      }
    }
  }

  std::uint64_t largestBits = 0;
  for (const auto& [id, bits] : outputBits) largestBits = std::max(largestBits, bits);
  if (largestBits == 0) return std::uint16_t{0};
  // 9 bits round up to 2 bytes and give 3 with the ID byte.
  const std::uint64_t bytes = (largestBits + 7) / 8 + 1;
  // A report of exactly 65535 data bytes passes the check in the loop but no longer fits once the
  // ID byte is added.
  if (bytes > kMaxReportBytes) return std::nullopt;
  return static_cast<std::uint16_t>(bytes);
}

}  // namespace stripe
