#pragma once

#include <memory>
#include <string>

#include "core/keyboard_layout.h"

namespace stripe {

// Tells a window when the user switches the layout they type on (Super+Space, Alt+Shift): its
// descriptor becomes readable, and Switched() then takes what came and says whether the
// layout changed. The system's, where it can tell.
class LayoutSwitchWatch {
 public:
  virtual ~LayoutSwitchWatch() = default;
  virtual int Descriptor() const = 0;
  virtual bool Switched() = 0;
  // The layout the window types on, as the watch was last told it, where only the window's
  // own connection is told it (a Wayland compositor's); nothing where the system says it to
  // any program that asks.
  virtual std::unique_ptr<KeyboardLayout> OpenActive(std::string& error) {
    (void)error;
    return nullptr;
  }
};

}  // namespace stripe
