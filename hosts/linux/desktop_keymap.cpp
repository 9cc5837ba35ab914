/*
 * Finds the keyboard layout by asking one source after another: the Wayland compositor, the X
 * server, the system's configuration files, and at last plain "us". The first source with a usable
 * answer ends the search. The two servers yield a compiled keymap, while the files yield only an
 * XKB name made of the first layout and its variant. Waiting for a server's answer is bounded, so
 * that a silent one gives way to the next source.
 */
#include "hosts/linux/desktop_keymap.h"

#include "core/system_translation.h"
#include "core/translation.h"

#include <poll.h>
#include <strings.h>
#include <sys/mman.h>
#include <unistd.h>
#include <wayland-client.h>
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon-x11.h>
#include <xkbcommon/xkbcommon.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>

#include "hosts/linux/patient_call.h"
#include "hosts/linux/wayland_seat_keyboard.h"
#include "hosts/linux/xkb_x_server.h"

namespace stripe {
namespace {

// Events until `done`, for no longer than the compositor's patience; whether it came.
template <typename Done>
bool DispatchUntil(wl_display* display, Done done) {
  // The deadline is set once for the whole wait, so a stream of unrelated events cannot prolong
  // it.
  const auto deadline = std::chrono::steady_clock::now() + kServerPatience;
  while (!done()) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    // Requests still in the buffer must leave before the poll, or the compositor would have
    // nothing to answer.
    wl_display_flush(display);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{wl_display_get_fd(display), POLLIN, 0};
    // Spent time is caught before poll, which would take a negative timeout as leave to wait
    // forever.
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
      // A prepared read has to be either carried out or cancelled before the display is used
      // further.
      wl_display_cancel_read(display);
      return false;
    }
    if (wl_display_read_events(display) != 0) return false;
    if (wl_display_dispatch_pending(display) < 0) return false;
  }
  return true;
}

std::optional<std::string> CompositorKeymap(const DesktopSession& session) {
  if (!session.Compositor) return std::nullopt;
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return std::nullopt;
  std::optional<std::string> keymap;
  {
    // The inner block destroys the keyboard, which is built on this display, before the display is
    // disconnected.
    WaylandSeatKeyboard keyboard(display, nullptr);
    // A seat without a keyboard ends the wait early instead of using up the patience; an empty
    // keymap counts as none.
    if (DispatchUntil(display,
                      [&] { return keyboard.Now().Keymap || keyboard.Now().NoKeyboard; }) &&
        keyboard.Now().Keymap && !keyboard.Now().Keymap->empty()) {
      keymap = keyboard.Now().Keymap;
    }
  }
  wl_display_disconnect(display);
  return keymap;
}

// ActiveLayout stays empty where the server's group cannot be taken for the user's.
struct XServerKeymap {
  XkbKeymap Keymap;
  std::optional<unsigned> ActiveLayout;
};

// The X server's core keyboard, asked on a connection of its own.
std::optional<XServerKeymap> AskXServer(bool onWayland) {
  const XkbContext context = WholeKeymapContext();
  if (!context) return std::nullopt;
  xcb_connection_t* connection = ConnectXkb();
  if (connection == nullptr) return std::nullopt;
  std::optional<XServerKeymap> found;
  const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
  // A device id of -1 means that the server has no usable core keyboard. The keymap is then null
  // and the function runs on to the disconnect with nothing found.
  XkbKeymap keymap(device >= 0 ? xkb_x11_keymap_new_from_device(context.get(), connection, device,
                                                                XKB_KEYMAP_COMPILE_NO_FLAGS)
                               : nullptr);
  if (keymap) {
    // The state is needed only to read the active layout; if it cannot be made, layout 0 is taken.
    const XkbState state(xkb_x11_state_new_from_device(keymap.get(), connection, device));
    const unsigned active =
        state ? xkb_state_serialize_layout(state.get(), XKB_STATE_LAYOUT_EFFECTIVE) : 0;
    // Xwayland is told the active layout only while one of its windows has the keyboard;
    // on a Wayland session its group says nothing of the user's.
    found = XServerKeymap{std::move(keymap),
                          onWayland ? std::nullopt : std::optional<unsigned>(active)};
  }
  // The compiled keymap lives in this process's memory and stays valid after the connection
  // closes.
  xcb_disconnect(connection);
  return found;
}

std::optional<XServerKeymap> XServerKeyboard(const DesktopSession& session) {
  if (!session.XServer) return std::nullopt;
  // The flag is captured by value, so the question holds no reference to the caller's session.
  return AskWithin<XServerKeymap>(kServerPatience,
                                  [onWayland = session.Wayland] { return AskXServer(onWayland); });
}

// "us,de" gives "us"; without a comma, find returns npos and the whole string is kept.
std::string FirstOf(const std::string& list) {
  return list.substr(0, list.find(','));
}

// Takes off one pair of double quotes. The size test keeps a lone quote from counting as both the
// opening and the closing one.
std::string Unquoted(std::string value) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    value = value.substr(1, value.size() - 2);
  }
  return value;
}

// Layouts "de,us" with variants "nodeadkeys," give "de(nodeadkeys)"; with variants ",intl" the
// first variant is empty and the name is "de". Without a layout the name is empty, even if a
// variant is set.
std::string NameOf(const std::string& layouts, const std::string& variants) {
  const std::string layout = FirstOf(layouts);
  const std::string variant = FirstOf(variants);
  if (layout.empty()) return {};
  return variant.empty() ? layout : layout + "(" + variant + ")";
}

// XKBLAYOUT and XKBVARIANT of Debian's keyboard configuration (which localectl also writes
// there).
std::string DebianLayoutName(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::string layout;
  std::string variant;
  while (std::getline(in, line)) {
    // On a line without '=', npos + 1 wraps to 0 and the whole line is taken, which the prefix
    // tests below then ignore.
    const std::string value = Unquoted(line.substr(line.find('=') + 1));
    // The key must start the line, so a commented-out setting does not count; a later assignment
    // replaces an earlier one.
    if (line.rfind("XKBLAYOUT=", 0) == 0) layout = value;
    if (line.rfind("XKBVARIANT=", 0) == 0) variant = value;
  }
  return NameOf(layout, variant);
}

// The XkbLayout and XkbVariant options of the X server's configuration that systemd's
// localectl writes on the systems that have no /etc/default/keyboard.
std::string LocaledLayoutName(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::string line;
  std::string layout;
  std::string variant;
  while (std::getline(in, line)) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::string option;
    std::string name;
    std::string value;
    // Option "XkbLayout" "us,de" splits into three words, and a line with fewer is passed over.
    if (!(words >> option >> name >> value) || strcasecmp(option.c_str(), "Option") != 0) continue;
    name = Unquoted(name);
    if (strcasecmp(name.c_str(), "XkbLayout") == 0) layout = Unquoted(value);
    if (strcasecmp(name.c_str(), "XkbVariant") == 0) variant = Unquoted(value);
  }
  return NameOf(layout, variant);
}

}  // namespace

// The result holds either a compiled keymap or a name that is not empty, so callers have something
// to work from whichever source answered.
DesktopKeymap ReadDesktopKeymap(const DesktopSession& session) {
  if (auto text = CompositorKeymap(session)) {
    if (XkbKeymap keymap = CompileWholeKeymap(*text)) {
      return {LayoutOrigin::kCompositor, std::move(keymap), {}, std::nullopt};
    }
  }
  if (auto x = XServerKeyboard(session)) {
    return {LayoutOrigin::kXServer, std::move(x->Keymap), {}, x->ActiveLayout};
  }
  if (std::string name = ConfiguredLayoutName("/"); !name.empty()) {
    return {LayoutOrigin::kSystemConfiguration, nullptr, name, std::nullopt};
  }
  return {LayoutOrigin::kAssumed, nullptr, "us", std::nullopt};
}

std::string ConfiguredLayoutName(const std::filesystem::path& root) {
  // The paths are joined without a leading slash, because an absolute right-hand path would
  // replace root.
  if (std::string name = DebianLayoutName(root / "etc/default/keyboard"); !name.empty()) {
    return name;
  }
  return LocaledLayoutName(root / "etc/X11/xorg.conf.d/00-keyboard.conf");
}

}  // namespace stripe
