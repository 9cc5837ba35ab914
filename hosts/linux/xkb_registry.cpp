/*
 * Copies xkeyboard-config's layout list into a plain vector and answers lookups on it.
 * ReadLayoutRegistry opens and parses the list, copies the strings and frees the parser's objects
 * before it returns, so the lookups touch only the vector. Translation stands apart and goes
 * through gettext.
 */
#include "hosts/linux/xkb_registry.h"

#include <libintl.h>

#include <algorithm>

#include "core/layout_names.h"
#include "hosts/linux/xkb_handles.h"

namespace stripe {
namespace {

// xkeyboard-config's list of layouts, as the desktop's settings offer them.
XkbRegistry OpenRegistry() {
  // The same folders as the compiler's: a user's own only when they are the caller's.
  const bool userFiles = UserXkbFilesTrusted();
  XkbRegistry registry(
      rxkb_context_new(userFiles ? RXKB_CONTEXT_NO_FLAGS : RXKB_CONTEXT_NO_DEFAULT_INCLUDES));
  if (!registry) return nullptr;
  // With the default folders off the context has none, so the system's must be added before the
  // ruleset is parsed.
  if (!userFiles) {
    for (const char* path : kSystemXkbPaths) rxkb_context_include_path_append(registry.get(), path);
  }
  rxkb_context_set_log_level(registry.get(), RXKB_LOG_LEVEL_CRITICAL);
  if (!rxkb_context_parse_default_ruleset(registry.get())) return nullptr;
  return registry;
}

// "br(nativo)", as the layout and variant are named together.
std::string RegistryName(rxkb_layout* layout) {
  const char* variant = rxkb_layout_get_variant(layout);
  const std::string name = rxkb_layout_get_name(layout);
  return variant != nullptr && *variant != '\0' ? name + "(" + variant + ")" : name;
}

}  // namespace

LayoutRegistry ReadLayoutRegistry() {
  LayoutRegistry layouts;
  const XkbRegistry registry = OpenRegistry();
  if (!registry) return layouts;
  for (rxkb_layout* layout = rxkb_layout_first(registry.get()); layout != nullptr;
       layout = rxkb_layout_next(layout)) {
    // The text belongs to the registry's context, so it is copied while that is alive.
    const char* description = rxkb_layout_get_description(layout);
    layouts.push_back({RegistryName(layout), description != nullptr ? description : ""});
  }
  return layouts;
}

std::string InDesktopLanguage(const std::string& description) {
  // gettext answers an empty message with the catalogue's header, so it is never asked for one.
  if (description.empty()) return description;
  // UTF-8, as every text of the programs, whatever the character locale.
  bind_textdomain_codeset("xkeyboard-config", "UTF-8");
  // Without a translation dgettext returns the pointer it was given; the returned string is a copy
  // either way.
  return dgettext("xkeyboard-config", description.c_str());
}

std::string XkbNameOfDescription(const LayoutRegistry& registry, const std::string& described) {
  // Where two layouts share a description, the first listed wins.
  for (const RegistryLayout& layout : registry) {
    if (layout.Description == described) return layout.Name;
  }
  return {};
}

bool RegistryKnows(const LayoutRegistry& registry, const std::string& names) {
  std::size_t from = 0;
  for (;;) {
    const std::size_t comma = names.find(',', from);
    // "us,br" gives "us" from 0 to the comma at 2, then "br" from 3 to the end, where npos as the
    // count takes the rest. One unknown part refuses the whole list.
    const std::string name = names.substr(from, comma == std::string::npos ? comma : comma - from);
    const auto known = [&name](const RegistryLayout& layout) { return layout.Name == name; };
    if (!IsLayoutName(name) || std::none_of(registry.begin(), registry.end(), known)) return false;
    if (comma == std::string::npos) return true;
    from = comma + 1;
  }
}

}  // namespace stripe
