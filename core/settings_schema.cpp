/*
 * Maps settings to and from INI entries, one section per slot plus one for the switches. Reading
 * gives StoredSettings, which keeps key names as text; ToReaderSettings then resolves those names
 * into keystrokes. Writing starts from the resolved ReaderSettings instead and derives each name
 * from its keystroke. Both directions take the slots' entry names from the same helpers, so the
 * layouts agree.
 */
#include "core/settings_schema.h"

#include <cstdio>

#include "core/key_names.h"
#include "core/profile_number.h"

namespace stripe {
namespace {

constexpr const char* kMissingText = "0";

// Modifier and key name alternate within a section: positions 1, 2 and 3 use entries 0, 2 and 4
// here and 1, 3 and 5 in CodeEntry.
std::string ModifierEntry(int position) {
  return std::to_string(2 * (position - 1));
}
std::string CodeEntry(int position) {
  return std::to_string(2 * (position - 1) + 1);
}

std::string TwoHexDigits(std::uint8_t value) {
  char text[3];
  std::snprintf(text, sizeof text, "%02X", value);
  return text;
}

}  // namespace

SettingsConversionError::SettingsConversionError(int slot, int position, const std::string& text)
    : std::runtime_error("modifier of slot " + std::to_string(slot) + " position " +
                         std::to_string(position) + " is no whole number: \"" + text + "\""),
      Slot(slot),
      Position(position) {}

StoredSettings ReadStoredSettings(const IniDocument& document) {
  StoredSettings stored;
  stored.Slots.ForEach([&](int slot, int position, StoredKeystroke& keystroke) {
    const std::string section = std::to_string(slot);
    const std::string modifier = document.ReadText(section, ModifierEntry(position), kMissingText);
    const auto bits = ParseDecimal(modifier);
    // Throwing from inside the visit abandons the local record, so the caller never gets a
    // half-read one.
    if (!bits) throw SettingsConversionError(slot, position, modifier);
    keystroke.Name = document.ReadText(section, CodeEntry(position), kMissingText);
    keystroke.Ctrl = (*bits & kCtrl) != 0;
    keystroke.Shift = (*bits & kShift) != 0;
  });
  // The mask keeps the four switch bits: a stored 31 becomes 15.
  stored.EnableFlags =
      static_cast<std::uint8_t>(document.ReadNumber(std::to_string(kSwitchesSlot), "0", 0) & 0x0F);
  return stored;
}

void WriteStoredSettings(IniDocument& document, const ReaderSettings& settings) {
  settings.Slots.ForEach([&](int slot, int position, const Keystroke& keystroke) {
    const std::string section = std::to_string(slot);
    document.WriteText(section, ModifierEntry(position), TwoHexDigits(keystroke.Modifiers));
    document.WriteText(section, CodeEntry(position), NameFromKeystroke(keystroke));
  });
  document.WriteNumber(std::to_string(kSwitchesSlot), "0", settings.EnableFlags);
}

ReaderSettings ToReaderSettings(const StoredSettings& stored) {
  ReaderSettings settings;
  stored.Slots.ForEach([&](int slot, int position, const StoredKeystroke& entry) {
    Keystroke keystroke = KeystrokeFromName(entry.Name);
    // Ctrl is merged with OR so that modifiers the name brought along survive.
    if (entry.Ctrl) keystroke.Modifiers |= kCtrl;
    settings.At(slot, position) = keystroke;
  });
  settings.EnableFlags = stored.EnableFlags;
  return settings;
}

}  // namespace stripe
