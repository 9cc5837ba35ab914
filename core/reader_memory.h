#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>

#include "core/program_reader.h"
#include "core/reader_settings.h"

namespace stripe {

// A programming report as a reader takes it.
struct ReceivedReport {
  int Slot = 0;           // 1 to 8 a sequence, 9 the switches
  bool RunEnded = false;  // the switches: the last report of a programming run
  // The report's layout as taken: report ID 0, the slot, the three positions (whatever the
  // system put before them, and the zero fill after, left out).
  std::array<std::uint8_t, kReportBytes> Bytes{};
};

// What a reader holds of its programming, as its firmware keeps it: each slot report sets its
// slot's three keystrokes, the switches report the switches. It starts with what it was
// given (a new reader's is all zero).
class ReaderMemory {
 public:
  explicit ReaderMemory(const ReaderSettings& start = {}) : settings_(start) {}

  // One output report as the programming interface receives it: the eight bytes of a report
  // (report ID 0, the slot, then the three positions), or nine where the system puts the
  // report ID before them, as a virtual device is handed them. Bytes after the eighth are
  // the report's zero fill. Nothing for bytes that are no programming report (another report
  // ID, no slot 1 to 9, fewer than eight bytes): the memory stays as it was.
  std::optional<ReceivedReport> Receive(std::span<const std::uint8_t> bytes);

  const ReaderSettings& Settings() const { return settings_; }

 private:
  ReaderSettings settings_;
};

}  // namespace stripe
