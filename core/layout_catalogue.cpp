#include "core/layout_catalogue.h"

#include <algorithm>

#include "core/layout_names.h"
#include "core/outside_text.h"

namespace stripe {
namespace {

// A Windows layout identifier: eight hexadecimal digits ("00010416").
bool IsLayoutId(std::string_view name) {
  return name.size() == 8 && name.find_first_not_of("0123456789abcdefABCDEF") == std::string::npos;
}

}  // namespace

const LayoutEntry* FindLayout(const LayoutCatalogue& catalogue, std::string_view name) {
  for (const LayoutEntry& entry : catalogue) {
    if ((!entry.Key.empty() && SameLayoutName(entry.Key, name)) ||
        SameLayoutName(entry.Recorded, name) || SameLayoutName(entry.Shown, name)) {
      return &entry;
    }
  }
  return nullptr;
}

void AddLayout(LayoutCatalogue& catalogue, LayoutEntry entry) {
  const bool listed = std::any_of(catalogue.begin(), catalogue.end(), [&](const LayoutEntry& each) {
    return !entry.Recorded.empty() && SameLayoutName(each.Recorded, entry.Recorded);
  });
  if (!listed) catalogue.push_back(std::move(entry));
}

LayoutCatalogue ListedLayouts(const LayoutCatalogue& known, LayoutEntry current) {
  current.Current = true;
  current.Listed = true;
  LayoutCatalogue listed{std::move(current)};
  for (const LayoutEntry& entry : known) {
    if (entry.Listed) AddLayout(listed, entry);
  }
  return listed;
}

std::optional<std::string> LayoutKey(const LayoutCatalogue& known, std::string_view name) {
  // A list as setxkbmap takes it ("us,br", its first typed on): each of its layouts known.
  if (const auto comma = name.find(','); comma != std::string_view::npos) {
    const auto first = LayoutKey(known, name.substr(0, comma));
    const auto rest = LayoutKey(known, name.substr(comma + 1));
    if (!first || !rest || first->empty() || rest->empty()) return std::nullopt;
    return *first + "," + *rest;
  }
  if (const LayoutEntry* entry = FindLayout(known, name)) return entry->Key;
  const std::string text(name);
  if (const auto xkb = XkbNameOfWindowsLayout(text)) {
    if (const LayoutEntry* entry = FindLayout(known, *xkb)) return entry->Key;
  }
  if (IsLayoutId(name)) return text;
  return std::nullopt;
}

std::string UnknownLayoutMessage(std::string_view name, const LayoutCatalogue& known,
                                 Translate translate) {
  std::string names;
  for (const LayoutEntry& entry : known) {
    if (!entry.Listed || entry.Current) continue;
    names += (names.empty() ? "" : ", ") + (entry.Key.empty() ? entry.Recorded : entry.Key);
  }
  // TRANSLATORS: {2} are the names of the layouts offered ("br, us, us(intl), …").
  return Fill(translate("unknown keyboard layout: {1} (names that work: {2}, another the system "
                        "lists by its name or description, a Windows layout identifier such as "
                        "00010416, or no name for the layout you type on)"),
              {ShownText(std::string(name)), names});
}

}  // namespace stripe
