#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stripe {

// One keyboard layout as the programs offer it, on either system.
struct LayoutEntry {
  // What a person reads, in the desktop's language where the system has it ("Português
  // (Brasil)"; Windows' own name for its layouts).
  std::string Shown;
  // What opens it here (OpenSystemKeyboardLayout); empty for the layout the user types on.
  std::string Key;
  // The name a settings file records it by, which both systems open ("br", "00000816").
  std::string Recorded;
  // The layout the user types on, this computer's: the catalogue's first entry.
  bool Current = false;

  friend bool operator==(const LayoutEntry&, const LayoutEntry&) = default;
};

// The layouts offered, each once: this computer's first, then the layouts both systems have,
// in one order (see OfferedLayoutNames).
using LayoutCatalogue = std::vector<LayoutEntry>;

// The entry a name stands for: its key, the name it is recorded by, or the name it is shown
// by, in any case. Null for none.
const LayoutEntry* FindLayout(const LayoutCatalogue& catalogue, std::string_view name);

}  // namespace stripe
