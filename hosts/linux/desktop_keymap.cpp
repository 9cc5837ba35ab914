#include "hosts/linux/desktop_keymap.h"

#include <poll.h>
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
#include <fstream>
#include <memory>
#include <optional>

namespace stripe {
namespace {

// A compositor that does not answer within this is taken as none.
constexpr std::chrono::milliseconds kCompositorPatience{1000};

bool Set(const char* variable) {
  const char* value = std::getenv(variable);
  return value != nullptr && *value != '\0';
}

struct ContextFree {
  void operator()(xkb_context* context) const { xkb_context_unref(context); }
};
struct KeymapFree {
  void operator()(xkb_keymap* keymap) const { xkb_keymap_unref(keymap); }
};
using Context = std::unique_ptr<xkb_context, ContextFree>;
using Keymap = std::unique_ptr<xkb_keymap, KeymapFree>;

std::string KeymapText(xkb_keymap* keymap) {
  char* text = xkb_keymap_get_as_string(keymap, XKB_KEYMAP_FORMAT_TEXT_V1);
  std::string copy = text != nullptr ? text : "";
  std::free(text);
  return copy;
}

// What the compositor sends a client that binds the seat and asks for its keyboard.
struct WaylandKeyboard {
  wl_seat* Seat = nullptr;
  wl_keyboard* Keyboard = nullptr;
  std::optional<std::string> Keymap;
  bool NoKeyboard = false;
};

void OnKeymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd, std::uint32_t size) {
  auto* keyboard = static_cast<WaylandKeyboard*>(data);
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1 && size > 0) {
    void* mapped = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
    if (mapped != MAP_FAILED) {
      const auto* text = static_cast<const char*>(mapped);
      keyboard->Keymap = std::string(text, strnlen(text, size));
      munmap(mapped, size);
    }
  }
  if (!keyboard->Keymap) keyboard->Keymap = std::string();
  close(fd);
}
void OnEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void OnLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void OnKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void OnModifiers(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                 std::uint32_t) {}
void OnRepeat(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
const wl_keyboard_listener kKeyboardListener{OnKeymap, OnEnter,     OnLeave,
                                             OnKey,    OnModifiers, OnRepeat};

void OnCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
  auto* keyboard = static_cast<WaylandKeyboard*>(data);
  if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) == 0) {
    keyboard->NoKeyboard = true;
    return;
  }
  if (keyboard->Keyboard != nullptr) return;
  keyboard->Keyboard = wl_seat_get_keyboard(seat);
  wl_keyboard_add_listener(keyboard->Keyboard, &kKeyboardListener, keyboard);
}
void OnSeatName(void*, wl_seat*, const char*) {}
const wl_seat_listener kSeatListener{OnCapabilities, OnSeatName};

void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
              std::uint32_t version) {
  auto* keyboard = static_cast<WaylandKeyboard*>(data);
  if (keyboard->Seat != nullptr || std::strcmp(interface, wl_seat_interface.name) != 0) return;
  keyboard->Seat = static_cast<wl_seat*>(
      wl_registry_bind(registry, name, &wl_seat_interface, std::min<std::uint32_t>(version, 5)));
  wl_seat_add_listener(keyboard->Seat, &kSeatListener, keyboard);
}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}
const wl_registry_listener kRegistryListener{OnGlobal, OnGlobalRemove};

// Events until `done`, for no longer than the compositor's patience; whether it came.
template <typename Done>
bool DispatchUntil(wl_display* display, Done done) {
  const auto deadline = std::chrono::steady_clock::now() + kCompositorPatience;
  while (!done()) {
    while (wl_display_prepare_read(display) != 0) wl_display_dispatch_pending(display);
    wl_display_flush(display);
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    pollfd ready{wl_display_get_fd(display), POLLIN, 0};
    if (left.count() <= 0 || poll(&ready, 1, static_cast<int>(left.count())) <= 0) {
      wl_display_cancel_read(display);
      return false;
    }
    if (wl_display_read_events(display) != 0) return false;
    if (wl_display_dispatch_pending(display) < 0) return false;
  }
  return true;
}

std::optional<std::string> CompositorKeymap() {
  if (!Set("WAYLAND_DISPLAY")) return std::nullopt;
  wl_display* display = wl_display_connect(nullptr);
  if (display == nullptr) return std::nullopt;
  WaylandKeyboard keyboard;
  wl_registry* registry = wl_display_get_registry(display);
  wl_registry_add_listener(registry, &kRegistryListener, &keyboard);
  const bool answered =
      DispatchUntil(display, [&] { return keyboard.Keymap.has_value() || keyboard.NoKeyboard; });
  if (keyboard.Keyboard != nullptr) wl_keyboard_destroy(keyboard.Keyboard);
  if (keyboard.Seat != nullptr) wl_seat_destroy(keyboard.Seat);
  wl_registry_destroy(registry);
  wl_display_disconnect(display);
  if (!answered || !keyboard.Keymap || keyboard.Keymap->empty()) return std::nullopt;
  return keyboard.Keymap;
}

struct XServerKeymap {
  std::string Keymap;
  unsigned ActiveLayout = 0;
};

std::optional<XServerKeymap> XServerKeyboard(xkb_context* context) {
  if (!Set("DISPLAY")) return std::nullopt;
  xcb_connection_t* connection = xcb_connect(nullptr, nullptr);
  std::optional<XServerKeymap> found;
  if (xcb_connection_has_error(connection) == 0 &&
      xkb_x11_setup_xkb_extension(
          connection, XKB_X11_MIN_MAJOR_XKB_VERSION, XKB_X11_MIN_MINOR_XKB_VERSION,
          XKB_X11_SETUP_XKB_EXTENSION_NO_FLAGS, nullptr, nullptr, nullptr, nullptr) != 0) {
    const std::int32_t device = xkb_x11_get_core_keyboard_device_id(connection);
    Keymap keymap(device >= 0 ? xkb_x11_keymap_new_from_device(context, connection, device,
                                                               XKB_KEYMAP_COMPILE_NO_FLAGS)
                              : nullptr);
    if (keymap) {
      xkb_state* state = xkb_x11_state_new_from_device(keymap.get(), connection, device);
      const unsigned active =
          state != nullptr ? xkb_state_serialize_layout(state, XKB_STATE_LAYOUT_EFFECTIVE) : 0;
      if (state != nullptr) xkb_state_unref(state);
      found = XServerKeymap{KeymapText(keymap.get()), active};
    }
  }
  xcb_disconnect(connection);
  return found;
}

std::string FirstOf(const std::string& list) {
  return list.substr(0, list.find(','));
}

// XKBLAYOUT and XKBVARIANT of Debian's keyboard configuration: its first layout.
std::string ConfiguredLayoutName() {
  std::ifstream file("/etc/default/keyboard");
  std::string line;
  std::string layout;
  std::string variant;
  auto value = [](const std::string& text) {
    std::string v = text.substr(text.find('=') + 1);
    if (v.size() >= 2 && v.front() == '"' && v.back() == '"') v = v.substr(1, v.size() - 2);
    return v;
  };
  while (std::getline(file, line)) {
    if (line.rfind("XKBLAYOUT=", 0) == 0) layout = FirstOf(value(line));
    if (line.rfind("XKBVARIANT=", 0) == 0) variant = FirstOf(value(line));
  }
  if (layout.empty()) return {};
  return variant.empty() ? layout : layout + "(" + variant + ")";
}

bool Compiles(xkb_context* context, const std::string& text) {
  return Keymap(xkb_keymap_new_from_string(context, text.c_str(), XKB_KEYMAP_FORMAT_TEXT_V1,
                                           XKB_KEYMAP_COMPILE_NO_FLAGS)) != nullptr;
}

}  // namespace

DesktopKeymap ReadDesktopKeymap() {
  Context context(xkb_context_new(XKB_CONTEXT_NO_FLAGS));
  if (context) {
    xkb_context_set_log_level(context.get(), XKB_LOG_LEVEL_CRITICAL);
    if (auto keymap = CompositorKeymap(); keymap && Compiles(context.get(), *keymap)) {
      return {KeymapSource::Compositor, std::move(*keymap), {}, 0};
    }
    if (auto x = XServerKeyboard(context.get())) {
      return {KeymapSource::XServer, std::move(x->Keymap), {}, x->ActiveLayout};
    }
  }
  if (std::string name = ConfiguredLayoutName(); !name.empty()) {
    return {KeymapSource::SystemConfiguration, {}, name, 0};
  }
  return {KeymapSource::Assumed, {}, "us", 0};
}

std::string SourceText(KeymapSource source) {
  switch (source) {
    case KeymapSource::Compositor:
      return "compositor";
    case KeymapSource::XServer:
      return "X server";
    case KeymapSource::SystemConfiguration:
      return "system configuration";
    case KeymapSource::Assumed:
      break;
  }
  return "assumed: nothing could be read";
}

}  // namespace stripe
