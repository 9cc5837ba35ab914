/*
 * Translates between the sections of an INI document and settings in memory. Reading takes two
 * steps: ReadStoredSettings keeps each key name as written, and ToReaderSettings then turns the
 * names into keystrokes. Saving takes one, straight from ReaderSettings into the document. Both
 * directions build their entry names with the same helpers, so a change to the numbering moves the
 * reading and the writing together.
 */
#include "core/settings_schema.h"

#include <cstdio>
#include <optional>

#include "core/key_names.h"
#include "core/layout_names.h"
#include "core/profile_number.h"

namespace stripe {
namespace {

constexpr const char* kMissingText = "0";
constexpr const char* kWantedEntry = "wanted";
constexpr const char* kLayoutEntry = "layout";

// Modifiers take the even entries and key names the odd ones after them: position 1 uses "0" and
// "1", position 3 uses "4" and "5".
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

// A text as the "wanted" entry holds it: ASCII, no blank or quote that the reading would
// trim or take off, no line break.
std::string EscapedText(const std::string& text) {
  std::string escaped;
  for (const char c : text) {
    // Where char is signed, a byte from 0x80 up would be negative and print as more than two hex
    // digits; unsigned, 0xC3 gives "\xC3".
    const auto byte = static_cast<unsigned char>(c);
    // Escaping the backslash itself keeps the text reversible: a typed "\x41" is stored as
    // "\x5Cx41" and does not come back as "A".
    if (byte > 0x20 && byte < 0x7F && c != '\\' && c != '"' && c != '\'') {
      escaped += c;
    } else {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      escaped += hex;
    }
  }
  return escaped;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// Nothing for a text that no save writes.
std::optional<std::string> UnescapedText(const std::string& escaped) {
  std::string text;
  for (std::size_t i = 0; i < escaped.size(); ++i) {
    if (escaped[i] != '\\') {
      text += escaped[i];
      continue;
    }
    // The second digit sits at i + 3, so that index must exist: "\x4" is refused, "\x41" passes
    // and gives 4 * 16 + 1 = 65, "A".
    if (i + 3 >= escaped.size()) return std::nullopt;
    if (escaped[i + 1] != 'x') return std::nullopt;
    const int high = HexDigit(escaped[i + 2]);
    const int low = HexDigit(escaped[i + 3]);
    if (high < 0 || low < 0) return std::nullopt;
    text += static_cast<char>(high * 16 + low);
    // Skips the "x" and the first digit, and lands on the second; the loop's own step then leaves
    // the escape.
    i += 3;
  }
  return text;
}

// A damaged record gives nothing instead of throwing, so it does not stop the slot's keystrokes
// from loading.
std::optional<SequenceRecord> ReadRecord(const IniDocument& document, const std::string& section) {
  const auto wanted = document.Find(section, kWantedEntry);
  const auto layout = document.Find(section, kLayoutEntry);
  // A layout= that names no layout (a path, "..") is as damaged as one that is empty.
  if (!wanted || !layout || !IsLayoutName(*layout)) return std::nullopt;
  auto text = UnescapedText(*wanted);
  if (!text || text->empty()) return std::nullopt;
  return SequenceRecord{std::move(*text), *layout};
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
    // One bad modifier abandons the whole read; no partly filled settings reach the caller.
    if (!bits) throw SettingsConversionError(slot, position, modifier);
    keystroke.Name = document.ReadText(section, CodeEntry(position), kMissingText);
    keystroke.Ctrl = (*bits & kCtrl) != 0;
    keystroke.Shift = (*bits & kShift) != 0;
  });
  // The mask drops higher bits before the narrowing: 19 is kept as 3.
  stored.EnableFlags =
      static_cast<std::uint8_t>(document.ReadNumber(std::to_string(kSwitchesSlot), "0", 0) & 0x0F);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    stored.Records[OneBasedIndex(slot)] = ReadRecord(document, std::to_string(slot));
  }
  return stored;
}

bool HoldsStoredSettings(const IniDocument& document) {
  for (int slot = 1; slot <= kSwitchesSlot; ++slot) {
    if (document.HasSection(std::to_string(slot))) return true;
  }
  return false;
}

void WriteStoredSettings(IniDocument& document, const ReaderSettings& settings) {
  settings.Slots.ForEach([&](int slot, int position, const Keystroke& keystroke) {
    const std::string section = std::to_string(slot);
    document.WriteText(section, ModifierEntry(position), TwoHexDigits(keystroke.Modifiers));
    document.WriteText(section, CodeEntry(position), NameFromKeystroke(keystroke));
  });
  document.WriteNumber(std::to_string(kSwitchesSlot), "0", settings.EnableFlags);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const std::string section = std::to_string(slot);
    if (const auto& record = settings.Records[OneBasedIndex(slot)]) {
      document.WriteText(section, kWantedEntry, EscapedText(record->Wanted));
      document.WriteText(section, kLayoutEntry, record->Layout);
    } else {
      // Without the removal, a record from an earlier save would be read back beside keystrokes it
      // no longer belongs to.
      document.Remove(section, kWantedEntry);
      document.Remove(section, kLayoutEntry);
    }
  }
}

ReaderSettings ToReaderSettings(const StoredSettings& stored) {
  ReaderSettings settings;
  stored.Slots.ForEach([&](int slot, int position, const StoredKeystroke& entry) {
    Keystroke keystroke = KeystrokeFromName(entry.Name);
    // Added with OR, so that modifiers the name itself gave stay set; the stored Shift bit is not
    // consulted here.
    if (entry.Ctrl) keystroke.Modifiers |= kCtrl;
    settings.At(slot, position) = keystroke;
  });
  settings.EnableFlags = stored.EnableFlags;
  settings.Records = stored.Records;
  return settings;
}

}  // namespace stripe
