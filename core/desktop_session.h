#pragma once

// The desktop session a program runs in, decided once when it starts (CurrentDesktopSession)
// and passed to what reads the keymap the user types with, what watches their switches of
// layout, and the window kit.
namespace stripe {

struct DesktopSession {
  // A Wayland compositor to ask (WAYLAND_DISPLAY).
  bool Compositor = false;
  // An X server to ask (DISPLAY): X11's own, or Xwayland's on a Wayland session.
  bool XServer = false;
  // A Wayland session (either of the above, or XDG_SESSION_TYPE says so): an X server there
  // is Xwayland, which knows the active layout only while one of its own windows has the
  // keyboard.
  bool Wayland = false;

  friend bool operator==(const DesktopSession&, const DesktopSession&) = default;
};

}  // namespace stripe
