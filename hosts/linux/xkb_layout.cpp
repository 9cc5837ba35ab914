/*
 * Types keystrokes through an XKB keymap, and finds out which layout the desktop uses.
 * OpenXkbLayout compiles the keymap and the locale's compose table and hands both to an XkbLayout,
 * whose Press turns one key at a time into text. Between presses only the compose state matters:
 * it remembers a dead key until the next key completes or breaks the sequence, and Reset clears
 * it. CurrentXkbLayoutName gives names in the same "layout(variant)" form that OpenXkbLayout takes
 * apart.
 */
#include "hosts/linux/xkb_layout.h"

#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <vector>

#include "core/key_positions.h"

namespace stripe {
namespace {

// XKB numbers keys by their evdev code plus 8.
constexpr xkb_keycode_t kXkbOffset = 8;

// Makes a library's release function part of the pointer's type, so that unique_ptr drops the
// reference by itself. unique_ptr does not call it for null, which lets a missing compose table be
// held as an empty pointer.
template <typename T, void (*Free)(T*)>
struct Freer {
  void operator()(T* p) const { Free(p); }
};
using Context = std::unique_ptr<xkb_context, Freer<xkb_context, xkb_context_unref>>;
using Keymap = std::unique_ptr<xkb_keymap, Freer<xkb_keymap, xkb_keymap_unref>>;
using State = std::unique_ptr<xkb_state, Freer<xkb_state, xkb_state_unref>>;
using ComposeTable =
    std::unique_ptr<xkb_compose_table, Freer<xkb_compose_table, xkb_compose_table_unref>>;
using ComposeState =
    std::unique_ptr<xkb_compose_state, Freer<xkb_compose_state, xkb_compose_state_unref>>;

// The accent a dead key stands for, as it is shown alone.
std::string DeadKeyText(xkb_keysym_t sym) {
  static const std::map<xkb_keysym_t, std::string> accents{
      {XKB_KEY_dead_grave, "`"},     {XKB_KEY_dead_acute, "´"},     {XKB_KEY_dead_circumflex, "^"},
      {XKB_KEY_dead_tilde, "~"},     {XKB_KEY_dead_diaeresis, "¨"}, {XKB_KEY_dead_cedilla, "¸"},
      {XKB_KEY_dead_abovering, "°"}, {XKB_KEY_dead_caron, "ˇ"},     {XKB_KEY_dead_macron, "¯"},
  };
  if (auto accent = accents.find(sym); accent != accents.end()) return accent->second;
  // An accent outside the table is shown by its keysym name, such as "dead_ogonek".
  std::array<char, 64> name{};
  xkb_keysym_get_name(sym, name.data(), name.size());
  return name.data();
}

// One opened layout with its own key and compose state. Press changes both, so keystrokes must
// come in typing order, and separate texts need a Reset between them.
class XkbLayout : public KeyboardLayout {
 public:
  // The initializers read the members, not the parameters, which have been moved from by then.
  // This works because members are set up in the order of their declaration: keymap_ before
  // state_, and composeTable_ before compose_.
  XkbLayout(std::string name, Context context, Keymap keymap, ComposeTable compose)
      : name_(std::move(name)),
        context_(std::move(context)),
        keymap_(std::move(keymap)),
        state_(xkb_state_new(keymap_.get())),
        composeTable_(std::move(compose)),
        compose_(composeTable_
                     ? xkb_compose_state_new(composeTable_.get(), XKB_COMPOSE_STATE_NO_FLAGS)
                     : nullptr),
        shift_(xkb_keymap_mod_get_index(keymap_.get(), XKB_MOD_NAME_SHIFT)),
        control_(xkb_keymap_mod_get_index(keymap_.get(), XKB_MOD_NAME_CTRL)) {}

  std::string Name() const override { return name_; }

  void Reset() override {
    // Only a pending dead key needs dropping; Press sets the modifiers anew for each key.
    if (compose_) xkb_compose_state_reset(compose_.get());
  }

  LayoutOutput Press(Keystroke key) override {
    // A key without a scan code types nothing and leaves a pending accent waiting.
    const auto scanCode = PcScanCode(key.Usage);
    if (!scanCode) return {};
    const xkb_keycode_t keycode = *scanCode + kXkbOffset;
    xkb_mod_mask_t mods = 0;
    if ((key.Modifiers & kShift) != 0) mods |= 1u << shift_;
    if ((key.Modifiers & kCtrl) != 0) mods |= 1u << control_;
    // The mask replaces the previous one, so no modifier carries over from the last key. It must
    // be set before the keysym and the text are looked up, since both depend on it.
    xkb_state_update_mask(state_.get(), mods, 0, 0, 0, 0, 0);
    const xkb_keysym_t sym = xkb_state_key_get_one_sym(state_.get(), keycode);
    const std::string plain = KeyText(keycode);
    // With Ctrl held the key bypasses compose, so a shortcut neither completes nor cancels a
    // pending accent.
    if (!compose_ || (key.Modifiers & kCtrl) != 0) return {plain};
    xkb_compose_state_feed(compose_.get(), sym);
    switch (xkb_compose_state_get_status(compose_.get())) {
      case XKB_COMPOSE_COMPOSING:
        // No text yet: the flag and the accent let the caller show what is pending. An acute dead
        // key gives "´" here, and a following "a" then arrives as "á" in the composed case.
        return {"", true, DeadKeyText(sym)};
      case XKB_COMPOSE_COMPOSED: {
        std::array<char, 64> text{};
        xkb_compose_state_get_utf8(compose_.get(), text.data(), text.size());
        // The finished sequence is cleared only after its text has been read, since the reset
        // discards it.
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
  std::string KeyText(xkb_keycode_t keycode) {
    std::array<char, 64> text{};
    xkb_state_key_get_utf8(state_.get(), keycode, text.data(), text.size());
    return text.data();
  }

  // The order of these members is the order of their construction, so keep each one below what it
  // is built from.
  std::string name_;
  Context context_;
  Keymap keymap_;
  State state_;
  ComposeTable composeTable_;
  ComposeState compose_;
  xkb_mod_index_t shift_;
  xkb_mod_index_t control_;
};

// "br(nativo)" → "br", "nativo".
std::pair<std::string, std::string> LayoutAndVariant(const std::string& name) {
  // "us(intl)" has its bracket at 2 and 8 characters, so the variant is the 4 characters from 3. A
  // name without a closing bracket is taken whole as the layout.
  const auto open = name.find('(');
  if (open == std::string::npos || name.back() != ')') return {name, ""};
  return {name.substr(0, open), name.substr(open + 1, name.size() - open - 2)};
}

// Layout and variant lists run in parallel, so taking the first of each keeps the pair together:
// "br,us" with "nativo," gives "br" and "nativo". Without a comma the whole text is returned.
std::string FirstOf(const std::string& list) {
  return list.substr(0, list.find(','));
}

// The inverse of LayoutAndVariant.
std::string Named(const std::string& layout, const std::string& variant) {
  return variant.empty() ? layout : layout + "(" + variant + ")";
}

// The X server's rules names: rules, model, layouts, variants, options, each ends in NUL.
std::string XServerLayoutName() {
  const char* display = std::getenv("DISPLAY");
  if (display == nullptr || *display == '\0') return {};
  // xcb_connect returns a connection object even when it fails, so the disconnect below runs on
  // both paths.
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  std::string name;
  if (xcb_connection_has_error(connection) == 0) {
    constexpr const char* kAtom = "_XKB_RULES_NAMES";
    auto* atom = xcb_intern_atom_reply(
        connection,
        xcb_intern_atom(connection, 1, static_cast<std::uint16_t>(std::strlen(kAtom)), kAtom),
        nullptr);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    if (atom != nullptr && atom->atom != XCB_ATOM_NONE && screen != nullptr) {
      auto* reply = xcb_get_property_reply(
          connection,
          xcb_get_property(connection, 0, screen->root, atom->atom, XCB_ATOM_STRING, 0, 1024),
          nullptr);
      if (reply != nullptr) {
        const char* value = static_cast<const char*>(xcb_get_property_value(reply));
        const int length = xcb_get_property_value_length(reply);
        std::vector<std::string> fields;
        std::string field;
        for (int i = 0; i < length; ++i) {
          if (value[i] == '\0') {
            // A field counts only once its NUL is seen, which keeps empty fields in their places
            // and leaves out a last one that was cut off.
            fields.push_back(field);
            field.clear();
          } else {
            field += value[i];
          }
        }
        // Index 2 is the layouts and 3 the variants, so four fields are needed.
        if (fields.size() >= 4 && !fields[2].empty()) {
          name = Named(FirstOf(fields[2]), FirstOf(fields[3]));
        }
        std::free(reply);
      }
    }
    std::free(atom);
  }
  xcb_disconnect(connection);
  return name;
}

// XKBLAYOUT and XKBVARIANT of Debian's keyboard configuration.
std::string ConfiguredLayoutName() {
  // If the file cannot be opened, the loop reads no line and the result is empty.
  std::ifstream file("/etc/default/keyboard");
  std::string line;
  std::string layout;
  std::string variant;
  auto value = [](const std::string& text) {
    // Both quoted and bare values are taken: XKBLAYOUT="br" and XKBLAYOUT=br give the same.
    std::string v = text.substr(text.find('=') + 1);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
  };
  while (std::getline(file, line)) {
    // The key must start the line, so commented-out settings are passed over; a later setting
    // replaces an earlier one.
    if (line.rfind("XKBLAYOUT=", 0) == 0) layout = FirstOf(value(line));
    if (line.rfind("XKBVARIANT=", 0) == 0) variant = FirstOf(value(line));
  }
  return layout.empty() ? std::string() : Named(layout, variant);
}

}  // namespace

std::unique_ptr<KeyboardLayout> OpenXkbLayout(const std::string& name, const std::string& locale,
                                              std::string& error) {
  Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
  if (!context) {
    error = "xkbcommon cannot start";
    return nullptr;
  }
  // A name that is no layout is said once, by the caller, not in xkbcommon's own words.
  xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
  const auto [layout, variant] = LayoutAndVariant(name);
  // The structure only points into layout and variant, which must live until the keymap is
  // compiled.
  const xkb_rule_names names{"evdev", "pc105", layout.c_str(), variant.c_str(), ""};
  Keymap keymap(xkb_keymap_new_from_names(context.get(), &names, XKB_KEYMAP_COMPILE_NO_FLAGS));
  if (!keymap) {
    error = "unknown keyboard layout: " + name;
    return nullptr;
  }
  // A missing table is no failure: the layout then opens without compose, and Press returns each
  // key's plain text.
  ComposeTable compose(xkb_compose_table_new_from_locale(
      context.get(), locale.empty() ? "C" : locale.c_str(), XKB_COMPOSE_COMPILE_NO_FLAGS));
  return std::make_unique<XkbLayout>(name, std::move(context), std::move(keymap),
                                     std::move(compose));
}

std::string CurrentXkbLayoutName() {
  // The running X server's answer comes before the configuration file, since a session can use a
  // layout other than the configured one.
  if (std::string name = XServerLayoutName(); !name.empty()) return name;
  if (std::string name = ConfiguredLayoutName(); !name.empty()) return name;
  return "us";
}

}  // namespace stripe
