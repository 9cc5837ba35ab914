#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "core/reader_settings.h"

namespace stripe {

// The character that a physical key gives on the US English layout, from its Linux evdev
// code. Enter gives '\r'. Caps Lock turns letters to their other case and leaves every other
// key alone, as on a US layout. Nothing for keys that type no character.
std::optional<char> UsCharacterOfEvdev(std::uint32_t evdevCode, bool shift, bool capsLock);
// The same from the key's XKB keycode (the evdev code plus 8, as X11 and Wayland report it).
std::optional<char> UsCharacterOfXkbKeycode(std::uint32_t xkbKeycode, bool shift,
                                            bool capsLock = false);
// The same from a PC keyboard's scan code (set 1, as Windows gives it in a key message's
// lParam) and its extended-key flag.
std::optional<char> UsCharacterOfScanCode(std::uint32_t scanCode, bool extended, bool shift,
                                          bool capsLock = false);

// The same from a browser's KeyboardEvent.code ("KeyA", "Semicolon", "Enter"), which names
// the physical key by its place on a US keyboard, whatever the layout.
std::optional<char> UsCharacterOfKeyCode(std::string_view code, bool shift, bool capsLock = false);
// The HID usage the reader presses that key with; nothing for a key it has not.
std::optional<std::uint8_t> UsageOfKeyCode(std::string_view code);

// What the US English layout gives for a keystroke: its character, the control character of
// a Ctrl'd letter or symbol, nothing for a function key.
std::string UsText(Keystroke key);
// What the US layout types for keys pressed one after another, no key (usage 0) skipped
// over; `textless`, when given, is told whether a key of them types no text (F1 to F12).
std::string UsText(std::span<const Keystroke> keys, bool* textless = nullptr);

}  // namespace stripe
