#pragma once

#include <string>

#include "core/keyboard_reports.h"

namespace stripe {

// A keyboard that types keyboard reports as a reader types them, into the application that
// has the focus: swipe's keyboard of this machine's own, or a virtual reader's keyboard.
class KeyboardTypist {
 public:
  virtual ~KeyboardTypist() = default;
  // Types one keyboard report, no sooner than a reader would after the last one. False when
  // it could not be sent (the device went away).
  virtual bool Type(const KeyboardReport& report) = 0;
  // What the system calls the device the user gives to the programs, once it is there
  // ("/dev/hidraw7" for a reader's programming interface, "/dev/input/event9" for a
  // keyboard); empty when unknown.
  virtual std::string Where() const = 0;
};

}  // namespace stripe
