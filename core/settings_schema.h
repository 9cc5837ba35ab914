#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include "core/ini_document.h"
#include "core/reader_settings.h"

// The 49 entries that hold a settings record in an INI document: sections "1" to "8" with
// a modifier and a key name per position, section "9" with the switches. Beside them, in the
// section of a part that was adapted to a layout, its record: "wanted", the text it types
// there (printable ASCII as it is, any other byte and the backslash and quotes as "\xHH"),
// and "layout". Windows' private-profile functions and older programs never read them.
namespace stripe {

// One position as a settings file stores it: the key's name (kept as written, even when it
// is no key name) and the Ctrl and Shift bits of its modifier entry.
struct StoredKeystroke {
  std::string Name;
  bool Ctrl = false;
  bool Shift = false;
  friend bool operator==(const StoredKeystroke&, const StoredKeystroke&) = default;
};

struct StoredSettings {
  SlotGrid<StoredKeystroke> Slots;
  std::uint8_t EnableFlags = 0;  // bits 0 to 3 of the switches entry
  SequenceRecords Records{};     // as the file has them; a damaged one is none

  StoredKeystroke& At(int slot, int position) { return Slots.At(slot, position); }
  const StoredKeystroke& At(int slot, int position) const { return Slots.At(slot, position); }
  friend bool operator==(const StoredSettings&, const StoredSettings&) = default;
};

// A modifier entry that is no decimal number. The programs show it in their error box.
class SettingsConversionError : public std::runtime_error {
 public:
  SettingsConversionError(int slot, int position, const std::string& text);
  int Slot;
  int Position;
};

// The 49 entries of the settings layout, from and into an INI document.
StoredSettings ReadStoredSettings(const IniDocument& document);
// Whether the document has any of the layout's sections, the slots' and the switches'.
bool HoldsStoredSettings(const IniDocument& document);
void WriteStoredSettings(IniDocument& document, const ReaderSettings& settings);

// The keystrokes a stored file means: each name as a key (Shift from the name), plus Ctrl.
ReaderSettings ToReaderSettings(const StoredSettings& stored);

}  // namespace stripe
