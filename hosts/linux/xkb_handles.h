#pragma once

#include <xkbcommon/xkbcommon-compose.h>
#include <xkbcommon/xkbcommon.h>
#include <xkbcommon/xkbregistry.h>

#include <memory>
#include <string>

// xkbcommon's objects as the Linux host holds them, each freed by its own unref, and the
// contexts they are made in: one set for every part of the host that reads keymaps.
namespace stripe {

template <typename T, void (*Free)(T*)>
struct XkbFreer {
  void operator()(T* object) const { Free(object); }
};
// rxkb_context_unref answers the context it was given; a deleter answers nothing.
void FreeXkbRegistry(rxkb_context* registry);

using XkbContext = std::unique_ptr<xkb_context, XkbFreer<xkb_context, xkb_context_unref>>;
using XkbKeymap = std::unique_ptr<xkb_keymap, XkbFreer<xkb_keymap, xkb_keymap_unref>>;
using XkbState = std::unique_ptr<xkb_state, XkbFreer<xkb_state, xkb_state_unref>>;
using XkbComposeTable =
    std::unique_ptr<xkb_compose_table, XkbFreer<xkb_compose_table, xkb_compose_table_unref>>;
using XkbComposeState =
    std::unique_ptr<xkb_compose_state, XkbFreer<xkb_compose_state, xkb_compose_state_unref>>;
using XkbRegistry = std::unique_ptr<rxkb_context, XkbFreer<rxkb_context, FreeXkbRegistry>>;

// A context that keeps xkbcommon's own words to itself (what cannot be compiled is said once,
// by the caller), with the system's include paths: for a layout by its name. Null when
// xkbcommon cannot start.
XkbContext LayoutContext();
// Where the system's layouts are, as libxkbcommon's own defaults name them (the
// administrator's additions, xkeyboard-config).
inline constexpr const char* kSystemXkbPaths[] = {"/etc/xkb", "/usr/share/X11/xkb"};
// Whether this user's own layout files ($XDG_CONFIG_HOME/xkb, ~/.xkb) and XKB_* variables may
// be read: not when the home named is another user's (root run with a user's environment).
// Without them, only the system's layouts.
bool UserXkbFilesTrusted();
// The same with no include path and no names from the environment: for a keymap that comes
// whole, from a compositor or an X server, so that nothing it names opens a file (a keymap as
// xkbcommon writes it includes nothing).
XkbContext WholeKeymapContext();

// A keymap that comes whole, as text, compiled in such a context; null when it does not
// compile (one that includes anything does not).
XkbKeymap CompileWholeKeymap(const std::string& text);

}  // namespace stripe
