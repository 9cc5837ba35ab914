#include "core/report_descriptor.h"

#include <algorithm>
#include <cstddef>
#include <map>

namespace stripe {
namespace {

enum class ItemType : std::uint8_t { kMain = 0, kGlobal = 1, kLocal = 2, kReserved = 3 };

constexpr std::uint8_t kLongItemPrefix = 0xFE;
constexpr std::uint8_t kMainOutput = 0x9;
constexpr std::uint8_t kMainCollection = 0xA;
constexpr std::uint8_t kMainEndCollection = 0xC;
constexpr std::uint8_t kGlobalUsagePage = 0x0;
constexpr std::uint8_t kGlobalReportSize = 0x7;
constexpr std::uint8_t kGlobalReportId = 0x8;
constexpr std::uint8_t kGlobalReportCount = 0x9;
constexpr std::uint8_t kGlobalPush = 0xA;
constexpr std::uint8_t kGlobalPop = 0xB;
constexpr std::uint8_t kLocalUsage = 0x0;

constexpr std::uint64_t kMaxReportBytes = 0xFFFF;

constexpr std::uint16_t kGenericDesktop = 0x01;

struct GlobalState {
  std::uint32_t UsagePage = 0;
  std::uint32_t ReportSize = 0;
  std::uint32_t ReportCount = 0;
  std::uint32_t ReportId = 0;
};

// A collection being read: its usage and the output bits of each report ID in it.
struct OpenCollection {
  ReportCollection Collection;
  std::map<std::uint32_t, std::uint64_t> OutputBits;
};

std::uint32_t LittleEndian(std::span<const std::uint8_t> bytes) {
  std::uint32_t value = 0;
  for (std::size_t i = bytes.size(); i-- > 0;) value = (value << 8) | bytes[i];
  return value;
}

std::optional<ReportCollection> Finish(const OpenCollection& open) {
  ReportCollection collection = open.Collection;
  std::uint64_t largestBits = 0;
  for (const auto& [id, bits] : open.OutputBits) largestBits = std::max(largestBits, bits);
  if (largestBits == 0) return collection;
  const std::uint64_t bytes = (largestBits + 7) / 8 + 1;
  if (bytes > kMaxReportBytes) return std::nullopt;
  collection.OutputReportLength = static_cast<std::uint16_t>(bytes);
  return collection;
}

}  // namespace

std::optional<std::vector<ReportCollection>> TopLevelCollections(
    std::span<const std::uint8_t> descriptor) {
  GlobalState globals;
  std::vector<GlobalState> stack;
  std::uint32_t usage = 0;  // the last Usage before the next main item; 0 for none
  std::size_t depth = 0;
  OpenCollection current;
  OpenCollection outside;  // items that no collection holds
  bool anythingOutside = false;
  std::vector<ReportCollection> collections;

  std::size_t at = 0;
  while (at < descriptor.size()) {
    const std::uint8_t prefix = descriptor[at];
    if (prefix == kLongItemPrefix) {
      if (descriptor.size() - at < 3) return std::nullopt;
      const std::size_t dataSize = descriptor[at + 1];
      if (descriptor.size() - at - 3 < dataSize) return std::nullopt;
      at += 3 + dataSize;
      continue;
    }
    const std::size_t sizeCode = prefix & 0x3u;
    const std::size_t dataSize = sizeCode == 3 ? 4 : sizeCode;
    if (descriptor.size() - at - 1 < dataSize) return std::nullopt;
    const auto type = static_cast<ItemType>((prefix >> 2) & 0x3u);
    const std::uint8_t tag = static_cast<std::uint8_t>(prefix >> 4);
    const std::uint32_t data = LittleEndian(descriptor.subspan(at + 1, dataSize));
    at += 1 + dataSize;

    if (type == ItemType::kMain) {
      if (tag == kMainOutput) {
        OpenCollection& owner = depth > 0 ? current : outside;
        anythingOutside = anythingOutside || depth == 0;
        std::uint64_t& bits = owner.OutputBits[globals.ReportId];
        bits += std::uint64_t{globals.ReportSize} * globals.ReportCount;
        if (bits > kMaxReportBytes * 8) return std::nullopt;
      } else if (tag == kMainCollection) {
        if (depth++ == 0) {
          // A four-byte usage carries its own page in the upper half.
          current = {};
          current.Collection.UsagePage =
              static_cast<std::uint16_t>(usage > 0xFFFF ? usage >> 16 : globals.UsagePage);
          current.Collection.Usage = static_cast<std::uint16_t>(usage & 0xFFFF);
        }
      } else if (tag == kMainEndCollection) {
        if (depth == 0) return std::nullopt;
        if (--depth == 0) {
          const auto finished = Finish(current);
          if (!finished) return std::nullopt;
          collections.push_back(*finished);
        }
      }
      usage = 0;
    } else if (type == ItemType::kLocal && tag == kLocalUsage) {
      usage = dataSize == 4 ? data : data & 0xFFFF;
    } else if (type == ItemType::kGlobal) {
      switch (tag) {
        case kGlobalUsagePage:
          globals.UsagePage = data;
          break;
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
  // A descriptor cut off inside a collection still declares what it declared so far.
  if (depth > 0) {
    const auto finished = Finish(current);
    if (!finished) return std::nullopt;
    collections.push_back(*finished);
  }
  if (anythingOutside) {
    const auto finished = Finish(outside);
    if (!finished) return std::nullopt;
    collections.insert(collections.begin(), *finished);
  }
  return collections;
}

std::optional<std::string_view> SystemCollectionKind(const ReportCollection& collection) {
  if (collection.UsagePage != kGenericDesktop) return std::nullopt;
  switch (collection.Usage) {
    case 0x01:
      return "pointer";
    case 0x02:
      return "mouse";
    case 0x06:
      return "keyboard";
    case 0x07:
      return "keypad";
    default:
      return std::nullopt;
  }
}

}  // namespace stripe
