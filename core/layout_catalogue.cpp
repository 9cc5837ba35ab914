#include "core/layout_catalogue.h"

#include "core/layout_names.h"

namespace stripe {

const LayoutEntry* FindLayout(const LayoutCatalogue& catalogue, std::string_view name) {
  for (const LayoutEntry& entry : catalogue) {
    if ((!entry.Key.empty() && SameLayoutName(entry.Key, name)) ||
        SameLayoutName(entry.Recorded, name) || SameLayoutName(entry.Shown, name)) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace stripe
