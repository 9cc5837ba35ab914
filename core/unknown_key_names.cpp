#include "core/unknown_key_names.h"

#include "core/key_names.h"
#include "core/track_parts.h"

namespace stripe {

std::vector<std::string> UnknownKeyNames(const SlotGrid<StoredKeystroke>& entries) {
  std::vector<std::string> lines;
  entries.ForEach([&](int slot, int position, const StoredKeystroke& entry) {
    if (entry.Name.empty() || KeyNameIndex(entry.Name) >= 0) return;
    lines.push_back(PartName(slot) + ", código " + std::to_string(position) + ": '" + entry.Name +
                    "' não é o nome de uma tecla: nada será digitado");
  });
  return lines;
}

}  // namespace stripe
