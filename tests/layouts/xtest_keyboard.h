#pragma once

// Key events sent to the X server through XTEST, as a keyboard plugged into it sends them.
// Xlib's macros (Bool, Status, …) stay in the .cpp, away from Qt's headers.
#include <string>

namespace stripe::testing {

class XTestKeyboard {
 public:
  XTestKeyboard();  // on $STRIPE_KEYBOARD_DISPLAY, else $DISPLAY
  ~XTestKeyboard();
  XTestKeyboard(const XTestKeyboard&) = delete;
  XTestKeyboard& operator=(const XTestKeyboard&) = delete;

  // The key at that evdev code, down or up; sent at the next Flush.
  void Key(unsigned evdevCode, bool down);
  void Flush();
  // The name of the keysym the server's core keyboard gives the key at that evdev code, with
  // no modifier: what its layout puts there ("ccedilla" for the key right of L on ABNT2).
  std::string KeysymName(unsigned evdevCode);
  // Makes the core keyboard's layout `group` (0 the first) the active one, as the user's
  // layout switch does, and waits until the server has.
  void LockGroup(unsigned group);

 private:
  void* display_;
};

}  // namespace stripe::testing
