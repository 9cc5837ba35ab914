// Any bytes as a report descriptor: the parser answers without reading past the end.
#include <cstddef>
#include <cstdint>
#include <span>

#include "core/report_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto collections = stripe::TopLevelCollections(std::span(data, size));
  if (!collections) return 0;
  for (const stripe::ReportCollection& collection : *collections) {
    // A report is never just its ID byte.
    if (collection.OutputReportLength == 1) __builtin_trap();
  }
  return 0;
}
