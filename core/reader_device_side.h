#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/keyboard_reports.h"

namespace stripe {

// A reader as its own side of the wire sees it (a virtual reader made on this machine, or a
// typist of its keystrokes): the programming reports the host sends, and the keyboard
// reports it types, at a reader's pace.
class ReaderDeviceSide {
 public:
  virtual ~ReaderDeviceSide() = default;
  // The next output report sent to the programming interface, as the system hands it over,
  // within `patience`; nothing when none came (or the side takes no reports).
  virtual std::optional<std::vector<std::uint8_t>> NextReport(
      std::chrono::milliseconds patience) = 0;
  // Types one keyboard report, no sooner than a reader would after the last one. False when
  // it could not be sent (the device went away).
  virtual bool Type(const KeyboardReport& report) = 0;
  // What the system calls the reader's programming interface once it is there ("/dev/hidraw7"),
  // for the user to give to the programs; empty when unknown.
  virtual std::string Where() const = 0;
};

}  // namespace stripe
