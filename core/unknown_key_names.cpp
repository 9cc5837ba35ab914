#include "core/unknown_key_names.h"

#include "core/key_names.h"
#include "core/track_parts.h"

namespace stripe {

std::vector<std::string> UnknownKeyNames(const SlotGrid<StoredKeystroke>& entries,
                                         Translate translate) {
  std::vector<std::string> lines;
  entries.ForEach([&](int slot, int position, const StoredKeystroke& entry) {
    if (entry.Name.empty() || KeyNameIndex(entry.Name) >= 0) return;
    // TRANSLATORS: {1} is the part of a track as the configurator's window names it
    // ("Trilha 2, Finalizador"), {2} the key's position in it (1 to 3), {3} the file's text.
    lines.push_back(Fill(translate("{1}, key {2}: '{3}' is not the name of a key: nothing will "
                                   "be typed"),
                         {PartName(slot), std::to_string(position), entry.Name}));
  });
  return lines;
}

}  // namespace stripe
