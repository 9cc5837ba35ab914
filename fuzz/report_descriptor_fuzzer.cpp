// Any bytes as a report descriptor: the parser answers without reading past the end.
#include <cstddef>
#include <cstdint>
#include <span>

#include "common/report_descriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const auto length = stripe::OutputReportByteLength(std::span(data, size));
  if (length && *length == 1) __builtin_trap();  // a report is never just its ID byte
  return 0;
}
