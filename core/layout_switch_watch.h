#pragma once

namespace stripe {

// Tells a window when the user switches the layout they type on (Super+Space, Alt+Shift): its
// descriptor becomes readable, and Switched() then takes what came and says whether the
// layout changed. The system's, where it can tell.
class LayoutSwitchWatch {
 public:
  virtual ~LayoutSwitchWatch() = default;
  virtual int Descriptor() const = 0;
  virtual bool Switched() = 0;
};

}  // namespace stripe
