/*
 * Builds two fixed reader settings from one shared keystroke table. They differ only in the
 * keystroke of the two error slots and in the enable flags.
 */
#include "presets.h"

namespace stripe::tester {
namespace {

constexpr Keystroke kNone{};
constexpr Keystroke kPercent{kShift, 0x22};
constexpr Keystroke kCaret{kShift, 0x23};
constexpr Keystroke kQuestion{kShift, 0x38};
constexpr Keystroke kEnter{0, 0x28};
constexpr Keystroke kSemicolon{0, 0x33};
constexpr Keystroke kEquals{0, 0x2E};

// A bare key code, because the presets use it once without Shift and once with it.
constexpr std::uint8_t kKeyF = 0x09;

constexpr ReaderSettings MakePreset(Keystroke errorString, std::uint8_t enableFlags) {
  // Each row is a slot and its three positions; kNone fills the positions that send nothing.
  return ReaderSettings{{{
                            {kPercent, kNone, kNone},     // 1: track-1 start
                            {kCaret, kNone, kNone},       // 2: track-1 separator
                            {kQuestion, kEnter, kNone},   // 3: track-1 end
                            {kSemicolon, kNone, kNone},   // 4: track-2 start
                            {kEquals, kNone, kNone},      // 5: track-2 separator
                            {kQuestion, kEnter, kNone},   // 6: track-2 end
                            {errorString, kNone, kNone},  // 7: track-1 error string
                            {errorString, kNone, kNone},  // 8: track-2 error string
                        }},
                        enableFlags};
}

}  // namespace

// The track-1 slots are filled here as well, but only the track-2 flags are set.
const ReaderSettings Track2Preset = MakePreset({0, kKeyF}, kTrack2On | kTrack2ErrorOn);
const ReaderSettings Tracks12Preset =
    MakePreset({kShift, kKeyF}, kTrack1On | kTrack1ErrorOn | kTrack2On | kTrack2ErrorOn);

}  // namespace stripe::tester
