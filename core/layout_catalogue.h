#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/translation.h"

namespace stripe {

// One keyboard layout as the programs know it, on either system.
struct LayoutEntry {
  // What a person reads, in the desktop's language where the system has it ("Português
  // (Brasil)"; Windows' own name for its layouts).
  std::string Shown;
  // What opens it here (SystemLayoutBook::Open); empty for the layout the user types on.
  std::string Key;
  // The name a settings file records it by, which both systems open ("br", "00000816").
  std::string Recorded;
  // The layout the user types on, this computer's: the catalogue's first entry.
  bool Current = false;
  // Offered in the window's list; the others open by their names alone (every layout of
  // xkeyboard-config's registry, by its name and its description in either language).
  bool Listed = true;

  friend bool operator==(const LayoutEntry&, const LayoutEntry&) = default;
};

// Layouts in the order they are offered: this computer's first, then the layouts both systems
// have, in one order (see OfferedLayoutNames), then those the system has besides.
using LayoutCatalogue = std::vector<LayoutEntry>;

// The entry a name stands for: its key, the name it is recorded by, or the name it is shown
// by, in any case. Null for none.
const LayoutEntry* FindLayout(const LayoutCatalogue& catalogue, std::string_view name);

// Adds `entry` unless the catalogue has its layout already (an entry that records it by the
// same name): each layout once, by this one rule on both systems and in the window.
void AddLayout(LayoutCatalogue& catalogue, LayoutEntry entry);

// The window's list: `current` first, then the listed entries of `known`, each layout once.
LayoutCatalogue ListedLayouts(const LayoutCatalogue& known, LayoutEntry current);

// What opens the layout a user names, from the layouts the system knows: the key of the entry
// found by any of its names (FindLayout), or of the one Windows' name or identifier stands
// for; a Windows layout identifier the table lacks is its own key, for the system to open if
// it has it; a list as setxkbmap takes it ("us,br") is the list of its layouts' keys. Nothing
// for any other name: it is refused without asking the desktop.
std::optional<std::string> LayoutKey(const LayoutCatalogue& known, std::string_view name);

// What is said of a name that is no layout of `known`, with the names that work, in the
// language `translate` gives.
std::string UnknownLayoutMessage(std::string_view name, const LayoutCatalogue& known,
                                 Translate translate);

}  // namespace stripe
