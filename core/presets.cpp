#include "core/presets.h"

#include <array>

#include "core/key_names.h"

namespace stripe {
namespace {

// The preset's keys by their names in the key name table ("" for no key), slot by slot.
using SlotNames = std::array<std::array<const char*, kPositionsPerSlot>, kSlotCount>;

ReaderSettings MakePreset(const char* errorString, std::uint8_t enableFlags) {
  const SlotNames names = {{
      {"%", "", ""},          // 1: track-1 start
      {"^", "", ""},          // 2: track-1 separator
      {"?", "RETURN", ""},    // 3: track-1 end
      {";", "", ""},          // 4: track-2 start
      {"=", "", ""},          // 5: track-2 separator
      {"?", "RETURN", ""},    // 6: track-2 end
      {errorString, "", ""},  // 7: track-1 error string
      {errorString, "", ""},  // 8: track-2 error string
  }};
  ReaderSettings preset;
  preset.Slots.ForEach([&](int slot, int position, Keystroke& key) {
    key = KeystrokeFromName(names[OneBasedIndex(slot)][OneBasedIndex(position)]);
  });
  preset.EnableFlags = enableFlags;
  return preset;
}

}  // namespace

// The key name table is constant data, so these can be built during static initialisation.
const ReaderSettings Track2Preset = MakePreset("f", kTrack2On | kTrack2ErrorOn);
const ReaderSettings Tracks12Preset =
    MakePreset("F", kTrack1On | kTrack1ErrorOn | kTrack2On | kTrack2ErrorOn);

}  // namespace stripe
