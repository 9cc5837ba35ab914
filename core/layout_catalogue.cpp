#include "core/layout_catalogue.h"

#include <algorithm>
#include <cctype>

namespace stripe {
namespace {

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

}  // namespace

const LayoutEntry* FindLayout(const LayoutCatalogue& catalogue, std::string_view name) {
  for (const LayoutEntry& entry : catalogue) {
    if ((!entry.Key.empty() && SameName(entry.Key, name)) || SameName(entry.Recorded, name) ||
        SameName(entry.Shown, name)) {
      return &entry;
    }
  }
  return nullptr;
}

}  // namespace stripe
