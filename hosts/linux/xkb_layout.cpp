/*
 * Turns key presses into text through xkbcommon. OpenDesktopLayout takes what the desktop reports
 * and goes on with a compiled keymap (OpenXkbKeymap) or, failing one, with a name (OpenXkbLayout);
 * both end in an XkbLayout. That object sets its keyboard state anew at each press, so only an
 * unfinished compose sequence carries over from one key to the next, until it ends or Reset drops
 * it.
 */
#include "hosts/linux/xkb_layout.h"

#include "core/system_translation.h"
#include "core/translation.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "core/key_positions.h"
#include "core/layout_names.h"
#include "hosts/linux/desktop_keymap.h"
#include "hosts/linux/xkb_handles.h"
#include "hosts/linux/xkb_registry.h"

namespace stripe {
namespace {

// XKB numbers keys by their evdev code plus 8.
constexpr xkb_keycode_t kXkbOffset = 8;

// The accent a dead key stands for, as it is shown alone.
std::string DeadKeyText(xkb_keysym_t sym) {
  static const std::map<xkb_keysym_t, std::string> accents{
      {XKB_KEY_dead_grave, "`"},     {XKB_KEY_dead_acute, "´"},     {XKB_KEY_dead_circumflex, "^"},
      {XKB_KEY_dead_tilde, "~"},     {XKB_KEY_dead_diaeresis, "¨"}, {XKB_KEY_dead_cedilla, "¸"},
      {XKB_KEY_dead_abovering, "°"}, {XKB_KEY_dead_caron, "ˇ"},     {XKB_KEY_dead_macron, "¯"},
  };
  if (auto accent = accents.find(sym); accent != accents.end()) return accent->second;
  // Keys outside the table are shown by their keysym name, for example "dead_ogonek".
  std::array<char, 64> name{};
  xkb_keysym_get_name(sym, name.data(), name.size());
  return name.data();
}

class XkbLayout : public KeyboardLayout {
 public:
  // The keymap must not be null: the state and the modifier indexes are taken from it at once, so
  // both openers check it first. A null compose table is allowed and leaves compose_ null. With no
  // recorded name, the shown name serves for both.
  XkbLayout(std::string name, XkbKeymap keymap, XkbComposeTable compose,
            xkb_layout_index_t active = 0, LayoutSource source = {}, std::string recorded = {})
      : name_(std::move(name)),
        source_(source),
        recorded_(recorded.empty() ? name_ : std::move(recorded)),
        active_(active),
        keymap_(std::move(keymap)),
        state_(xkb_state_new(keymap_.get())),
        composeTable_(std::move(compose)),
        compose_(composeTable_
                     ? xkb_compose_state_new(composeTable_.get(), XKB_COMPOSE_STATE_NO_FLAGS)
                     : nullptr),
        shift_(xkb_keymap_mod_get_index(keymap_.get(), XKB_MOD_NAME_SHIFT)),
        control_(xkb_keymap_mod_get_index(keymap_.get(), XKB_MOD_NAME_CTRL)) {}

  std::string Name() const override { return name_; }
  LayoutSource Source() const override { return source_; }
  std::string RecordedName() const override { return recorded_; }

  void Reset() override {
    if (compose_) xkb_compose_state_reset(compose_.get());
  }

  LayoutOutput Press(Keystroke key) override {
    const auto scanCode = PcScanCode(key.Usage);
    if (!scanCode) return {};
    // Scan code 30 becomes keycode 38, for example.
    const xkb_keycode_t keycode = *scanCode + kXkbOffset;
    xkb_mod_mask_t mods = 0;
    if ((key.Modifiers & kShift) != 0) mods |= 1u << shift_;
    if ((key.Modifiers & kCtrl) != 0) mods |= 1u << control_;
    // Replaces the whole state rather than adding to it: the modifiers count as held, nothing is
    // latched or locked, and active_ goes in as the locked layout. No key release has to be
    // reported, and Caps Lock has no effect.
    xkb_state_update_mask(state_.get(), mods, 0, 0, 0, 0, active_);
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state_.get(), keycode);
    const std::string plain = KeyText(keycode);
    // A key with Ctrl is not fed to the compose state, so an accent already waiting still waits
    // after it.
    if (!compose_ || (key.Modifiers & kCtrl) != 0) return {plain};
    xkb_compose_state_feed(compose_.get(), sym);
    switch (xkb_compose_state_get_status(compose_.get())) {
      case XKB_COMPOSE_COMPOSING:
        // No text yet: the accent goes out as the third value, to be shown while the sequence is
        // open.
        return {"", true, DeadKeyText(sym)};
      // The composed text replaces the key's own: dead_acute and then "a" gives "á" where the
      // locale's table has that pair, and `plain` is dropped.
      case XKB_COMPOSE_COMPOSED: {
        std::array<char, 64> text{};
        xkb_compose_state_get_utf8(compose_.get(), text.data(), text.size());
        xkb_compose_state_reset(compose_.get());
        return {text.data()};
      }
      case XKB_COMPOSE_CANCELLED:
        // The accent is dropped; the key that broke the sequence still types.
        xkb_compose_state_reset(compose_.get());
        return {plain};
      case XKB_COMPOSE_NOTHING:
        break;
    }
    return {plain};
  }

 private:
  // Reads the state as Press last set it, so the modifiers must be updated first. A key that types
  // nothing gives an empty string.
  std::string KeyText(xkb_keycode_t keycode) {
    std::array<char, 64> text{};
    xkb_state_key_get_utf8(state_.get(), keycode, text.data(), text.size());
    return text.data();
  }

  // Members are initialised in this order, and the constructor relies on it: recorded_ may copy
  // name_, state_ and the modifier indexes read keymap_, and compose_ reads composeTable_.
  std::string name_;
  LayoutSource source_;
  std::string recorded_;
  xkb_layout_index_t active_;
  XkbKeymap keymap_;
  XkbState state_;
  XkbComposeTable composeTable_;
  XkbComposeState compose_;
  xkb_mod_index_t shift_;
  xkb_mod_index_t control_;
};

// "br(nativo)" → "br", "nativo".
std::pair<std::string, std::string> LayoutAndVariant(const std::string& name) {
  const auto open = name.find('(');
  if (open == std::string::npos || name.back() != ')') return {name, ""};
  // For "br(nativo)", `open` is 2 and the size 10, so the variant is the 10 - 2 - 2 = 6 characters
  // from index 3.
  return {name.substr(0, open), name.substr(open + 1, name.size() - open - 2)};
}

// Null when there is no context or no table for the locale. That is no error for the openers: the
// layout still types, but its dead keys do not compose. The table holds its own reference to the
// context, which may go at return.
XkbComposeTable LocaleComposeTable(const std::string& locale) {
  const XkbContext context = LayoutContext();
  if (!context) return nullptr;
  return XkbComposeTable(xkb_compose_table_new_from_locale(
      context.get(), locale.empty() ? "C" : locale.c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS));
}

}  // namespace

std::unique_ptr<KeyboardLayout> OpenXkbLayout(const std::string& name,
                                              const LayoutRegistry& registry,
                                              const std::string& locale, std::string& error) {
  if (!RegistryKnows(registry, name)) {
    error = Fill(Tr("unknown keyboard layout: {1}"), {name});
    return nullptr;
  }
  const XkbContext context = LayoutContext();
  if (!context) {
    error = Tr("xkbcommon cannot start");
    return nullptr;
  }
  const auto [layout, variant] = LayoutAndVariant(name);
  // The struct only points into `layout` and `variant`, which must outlive the compilation. The
  // options are "" and not null because null would let xkbcommon take them from
  // XKB_DEFAULT_OPTIONS.
  const xkb_rule_names names{"evdev", "pc105", layout.c_str(), variant.c_str(), ""};
  XkbKeymap keymap(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap) {
    error = Fill(Tr("unknown keyboard layout: {1}"), {name});
    return nullptr;
  }
  return std::make_unique<XkbLayout>(name, std::move(keymap), LocaleComposeTable(locale));
}

std::unique_ptr<KeyboardLayout> OpenXkbKeymap(XkbKeymap keymap, std::optional<unsigned> active,
                                              LayoutOrigin origin, const LayoutRegistry& registry,
                                              const std::string& locale, std::string& error) {
  const std::string from = LayoutSourceText({origin}, Tr);
  if (!keymap) {
    error = Fill(Tr("the {1}'s keymap does not compile"), {from});
    return nullptr;
  }
  const xkb_layout_index_t layouts = xkb_keymap_num_layouts(keymap.get());
  // The count is given only when the choice is a guess: two layouts and no active one told give 2
  // here and typing on layout 0; with layout 1 told, the count is 0 and typing is on 1. An index
  // past the last layout falls back to 0 as well.
  const LayoutSource source{origin, !active && layouts > 1 ? layouts : 0};
  const xkb_layout_index_t typing = active && *active < layouts ? *active : 0;
  const char* named = xkb_keymap_layout_get_name(keymap.get(), typing);
  // Called as the desktop's settings call it, in its language; recorded by its XKB name.
  const bool hasName = named != nullptr && *named != '\0';
  // Looked up by the description as the keymap carries it, before translation, since the
  // registry's descriptions are in English. When nothing matches, the empty result makes XkbLayout
  // record the shown name.
  std::string recorded = hasName ? XkbNameOfDescription(registry, named) : std::string();
  std::string name = hasName ? InDesktopLanguage(named) : Fill(Tr("the {1}'s layout"), {from});
  return std::make_unique<XkbLayout>(std::move(name), std::move(keymap), LocaleComposeTable(locale),
                                     typing, source, std::move(recorded));
}

std::string DesktopCharacterLocale() {
  // The first variable that is set and not empty wins; an empty one counts as unset.
  for (const char* variable : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value != nullptr && *value != '\0') return value;
  }
  return "C";
}

std::unique_ptr<KeyboardLayout> OpenDesktopLayout(const DesktopSession& session,
                                                  const LayoutRegistry& registry,
                                                  const std::string& locale, std::string& error) {
  DesktopKeymap desktop = ReadDesktopKeymap(session);
  // A keymap read is one that compiled (ReadDesktopKeymap passes over those that do not).
  if (desktop.Keymap) {
    // A failure here is final: the name is not tried after a keymap.
    return OpenXkbKeymap(std::move(desktop.Keymap), desktop.ActiveLayout, desktop.Origin, registry,
                         locale, error);
  }
  // OpenXkbLayout knows nothing of the origin, so it is added afterwards, and only to a layout
  // that opened; otherwise `error` already holds the reason.
  auto layout = OpenXkbLayout(desktop.Name, registry, locale, error);
  if (!layout) return nullptr;
  return FoundAt(std::move(layout), desktop.Origin);
}

}  // namespace stripe
