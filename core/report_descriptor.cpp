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

// One short item of a descriptor: its type, tag and data. Long items carry nothing this
// reader needs and are stepped over.
struct Item {
  ItemType Type = ItemType::kReserved;
  std::uint8_t Tag = 0;
  std::size_t DataSize = 0;
  std::uint32_t Data = 0;
  bool Long = false;
};

// The item at `at`, and `at` moved past it; nothing when the descriptor ends inside it.
std::optional<Item> ReadItem(std::span<const std::uint8_t> descriptor, std::size_t& at) {
  const std::uint8_t prefix = descriptor[at];
  if (prefix == kLongItemPrefix) {
    if (descriptor.size() - at < 3) return std::nullopt;
    const std::size_t dataSize = descriptor[at + 1];
    if (descriptor.size() - at - 3 < dataSize) return std::nullopt;
    at += 3 + dataSize;
    return Item{.Long = true};
  }
  const std::size_t sizeCode = prefix & 0x3u;
  const std::size_t dataSize = sizeCode == 3 ? 4 : sizeCode;
  if (descriptor.size() - at - 1 < dataSize) return std::nullopt;
  Item item{static_cast<ItemType>((prefix >> 2) & 0x3u), static_cast<std::uint8_t>(prefix >> 4),
            dataSize, LittleEndian(descriptor.subspan(at + 1, dataSize))};
  at += 1 + dataSize;
  return item;
}

// The parser's state between items: the global items in force (and those pushed), the usage
// for the next collection, and the top-level collections read so far.
class CollectionReader {
 public:
  // False when the descriptor is malformed.
  bool Read(const Item& item) {
    switch (item.Type) {
      case ItemType::kMain:
        return Main(item.Tag);
      case ItemType::kGlobal:
        return Global(item.Tag, item.Data);
      case ItemType::kLocal:
        if (item.Tag == kLocalUsage) usage_ = item.DataSize == 4 ? item.Data : item.Data & 0xFFFF;
        return true;
      case ItemType::kReserved:
        break;
    }
    return true;
  }

  std::optional<std::vector<ReportCollection>> Collections() {
    // A descriptor cut off inside a collection still declares what it declared so far.
    if (depth_ > 0 && !Close(current_)) return std::nullopt;
    if (anythingOutside_) {
      const auto finished = Finish(outside_);
      if (!finished) return std::nullopt;
      collections_.insert(collections_.begin(), *finished);
    }
    return collections_;
  }

 private:
  bool Main(std::uint8_t tag) {
    bool fine = true;
    if (tag == kMainOutput) {
      OpenCollection& owner = depth_ > 0 ? current_ : outside_;
      anythingOutside_ = anythingOutside_ || depth_ == 0;
      std::uint64_t& bits = owner.OutputBits[globals_.ReportId];
      bits += std::uint64_t{globals_.ReportSize} * globals_.ReportCount;
      fine = bits <= kMaxReportBytes * 8;
    } else if (tag == kMainCollection) {
      if (depth_++ == 0) {
        // A four-byte usage carries its own page in the upper half.
        current_ = {};
        current_.Collection.UsagePage =
            static_cast<std::uint16_t>(usage_ > 0xFFFF ? usage_ >> 16 : globals_.UsagePage);
        current_.Collection.Usage = static_cast<std::uint16_t>(usage_ & 0xFFFF);
      }
    } else if (tag == kMainEndCollection) {
      if (depth_ == 0) return false;
      if (--depth_ == 0) fine = Close(current_);
    }
    usage_ = 0;
    return fine;
  }

  bool Global(std::uint8_t tag, std::uint32_t data) {
    switch (tag) {
      case kGlobalUsagePage:
        globals_.UsagePage = data;
        break;
      case kGlobalReportSize:
        globals_.ReportSize = data;
        break;
      case kGlobalReportCount:
        globals_.ReportCount = data;
        break;
      case kGlobalReportId:
        globals_.ReportId = data;
        break;
      case kGlobalPush:
        stack_.push_back(globals_);
        break;
      case kGlobalPop:
        if (stack_.empty()) return false;
        globals_ = stack_.back();
        stack_.pop_back();
        break;
      default:
        break;
    }
    return true;
  }

  bool Close(const OpenCollection& open) {
    const auto finished = Finish(open);
    if (!finished) return false;
    collections_.push_back(*finished);
    return true;
  }

  GlobalState globals_;
  std::vector<GlobalState> stack_;
  std::uint32_t usage_ = 0;  // the last Usage before the next main item; 0 for none
  std::size_t depth_ = 0;
  OpenCollection current_;
  OpenCollection outside_;  // items that no collection holds
  bool anythingOutside_ = false;
  std::vector<ReportCollection> collections_;
};

}  // namespace

std::optional<std::vector<ReportCollection>> TopLevelCollections(
    std::span<const std::uint8_t> descriptor) {
  CollectionReader reader;
  std::size_t at = 0;
  while (at < descriptor.size()) {
    const std::optional<Item> item = ReadItem(descriptor, at);
    if (!item) return std::nullopt;
    if (!item->Long && !reader.Read(*item)) return std::nullopt;
  }
  return reader.Collections();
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
