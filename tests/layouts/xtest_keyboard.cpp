#include "tests/layouts/xtest_keyboard.h"

#include <X11/XKBlib.h>
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <cstdlib>
#include <stdexcept>

namespace stripe::testing {
namespace {

constexpr unsigned kXkbOffset = 8;  // an X key code is the evdev code plus 8

Display* Of(void* display) {
  return static_cast<Display*>(display);
}

}  // namespace

// The keyboard's server may be another than the windows' (a compositor nested in it, whose
// X clients go to its Xwayland).
XTestKeyboard::XTestKeyboard() : display_(XOpenDisplay(std::getenv("STRIPE_KEYBOARD_DISPLAY"))) {
  if (!display_) throw std::runtime_error("no X display");
}

XTestKeyboard::~XTestKeyboard() {
  XCloseDisplay(Of(display_));
}

void XTestKeyboard::Key(unsigned evdevCode, bool down) {
  XTestFakeKeyEvent(Of(display_), evdevCode + kXkbOffset, down ? True : False, CurrentTime);
}

void XTestKeyboard::Flush() {
  XFlush(Of(display_));
}

void XTestKeyboard::LockGroup(unsigned group) {
  auto* display = static_cast<Display*>(display_);
  XkbLockGroup(display, XkbUseCoreKbd, group);
  XSync(display, False);
}

std::string XTestKeyboard::KeysymName(unsigned evdevCode) {
  XSync(Of(display_), False);
  XkbDescPtr keyboard = XkbGetMap(Of(display_), XkbKeyTypesMask | XkbKeySymsMask, XkbUseCoreKbd);
  if (!keyboard) return {};
  const auto keycode = static_cast<KeyCode>(evdevCode + kXkbOffset);
  // A key without symbols has no entry to read; it becomes NoSymbol, which has no name, so the
  // result is empty.
  const KeySym symbol =
      XkbKeyNumSyms(keyboard, keycode) > 0 ? XkbKeySymEntry(keyboard, keycode, 0, 0) : NoSymbol;
  XkbFreeKeyboard(keyboard, 0, True);
  const char* name = XKeysymToString(symbol);
  return name ? name : "";
}

}  // namespace stripe::testing
