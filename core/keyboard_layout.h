#pragma once

#include <memory>
#include <string>

#include "core/layout_source.h"
#include "core/reader_settings.h"

namespace stripe {

// What the computer makes of one key press the reader types.
struct LayoutOutput {
  // The characters (UTF-8) the application receives; empty for none.
  std::string Text;
  // The key only began a dead-key sequence: nothing now, and the next key decides. DeadText
  // is the accent the key stands for (as the layout would type it alone), for showing.
  bool Dead = false;
  std::string DeadText;

  friend bool operator==(const LayoutOutput&, const LayoutOutput&) = default;
};

// A keyboard layout as the system applies it to the physical keys the reader presses: the
// host fills it (xkbcommon on Linux, the user's installed layouts on Windows).
class KeyboardLayout {
 public:
  virtual ~KeyboardLayout() = default;
  // The layout as the user knows it ("br", "us(intl)", or the system's name for it).
  virtual std::string Name() const = 0;
  // For the layout the user types on, where it was read from; kNamed for a layout opened by
  // its name.
  virtual LayoutSource Source() const { return {}; }
  // The name a settings file records it by, so that the file opened again, on this system or
  // the other, finds the same layout: its XKB name where it has one ("br"), Windows' layout
  // identifier for a Windows layout without ("00000816"), else its name.
  virtual std::string RecordedName() const { return Name(); }
  // Forgets a dead key still pending: the next press starts afresh.
  virtual void Reset() = 0;
  // One press of the key at the reader's usage, with its Shift and Ctrl.
  virtual LayoutOutput Press(Keystroke key) = 0;
};

// A layout opened by its name that is the user's: the same layout, saying where its name was
// found.
std::unique_ptr<KeyboardLayout> FoundAt(std::unique_ptr<KeyboardLayout> layout,
                                        LayoutOrigin origin);

}  // namespace stripe
