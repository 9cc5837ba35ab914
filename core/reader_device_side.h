#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/keyboard_reports.h"
#include "core/keyboard_typist.h"

namespace stripe {

// A reader as its own side of the wire sees it (a virtual reader made on this machine): the
// programming reports the host sends, and the keyboard reports it types, at a reader's pace.
// Where() is its programming interface.
class ReaderDeviceSide : public KeyboardTypist {
 public:
  // The next output report sent to the programming interface, as the system hands it over,
  // within `patience`; nothing when none came.
  virtual std::optional<std::vector<std::uint8_t>> NextReport(
      std::chrono::milliseconds patience) = 0;
};

}  // namespace stripe
