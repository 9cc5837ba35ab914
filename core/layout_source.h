#pragma once

#include <string>

#include "core/translation.h"

namespace stripe {

// Where the keyboard layout the user types on was read from. A value: JSON holds its token,
// a text line its words, each made from it at the last step.
enum class LayoutOrigin {
  kNamed,                // opened by its name, not the user's own
  kCompositor,           // the Wayland compositor's, as it hands it to every client
  kXServer,              // the X server's core keyboard (X11, and Xwayland)
  kSystemConfiguration,  // the system's keyboard configuration: a layout's name
  kBrowser,              // a web page's: the layout whose keys the browser's key map has
  kAssumed,              // nothing could be read: "us"
};

struct LayoutSource {
  LayoutOrigin From = LayoutOrigin::kNamed;
  // Where the keymap has several layouts and which is active was not told (a program without
  // a window is not told it): how many, the first being taken. 0 otherwise.
  unsigned FirstOf = 0;

  friend bool operator==(const LayoutSource&, const LayoutSource&) = default;
};

// JSON's token: "compositor", "x_server", "system_configuration", "browser", "assumed"; empty for
// kNamed.
std::string LayoutOriginToken(LayoutOrigin origin);

// As a text line says it: "X server", "compositor; the first of its 2 layouts, as only a
// window with the keyboard is told the active one"; empty for kNamed.
std::string LayoutSourceText(const LayoutSource& source, Translate translate);

}  // namespace stripe
