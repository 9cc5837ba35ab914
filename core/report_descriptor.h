#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <vector>

namespace stripe {

// One top-level collection of a report descriptor: what Windows makes a device of its own.
struct ReportCollection {
  std::uint16_t UsagePage = 0;
  std::uint16_t Usage = 0;
  // Counted the way Windows fills OutputReportByteLength for this collection: its largest
  // output report's bits rounded up to whole bytes, plus one byte for the report ID, which
  // counts even when the device uses no report IDs. 0 when it has no output report.
  std::uint16_t OutputReportLength = 0;
  friend bool operator==(const ReportCollection&, const ReportCollection&) = default;
};

// The top-level collections in descriptor order. Items outside any collection count as one
// collection of usage 0:0 of their own. Nothing when the descriptor is malformed (an item
// runs past the end, a Pop without a Push, an End Collection without a Collection) or a
// report would not fit 16 bits.
std::optional<std::vector<ReportCollection>> TopLevelCollections(
    std::span<const std::uint8_t> descriptor);

// Windows opens keyboards, keypads, mice and pointers for its own use and refuses a
// program's read/write open of them. The kind's name ("keyboard") for such a collection.
std::optional<std::string_view> SystemCollectionKind(const ReportCollection& collection);

}  // namespace stripe
