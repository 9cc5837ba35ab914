#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

struct wl_display;
struct wl_event_queue;
struct wl_keyboard;
struct wl_registry;
struct wl_seat;

namespace stripe {

// The first seat's keyboard as a compositor tells it to one client: the keymap it sends every
// client, and the active layout (the modifiers event's group), which it tells only the client
// whose surface has the keyboard focus, and tells again at each switch while it has it.
class WaylandSeatKeyboard {
 public:
  // What was told, as it stands after the latest event.
  struct KeyboardState {
    std::optional<std::string> Keymap;  // empty when the compositor sent none it could share
    std::optional<unsigned> ActiveLayout;
    bool NoKeyboard = false;  // the seat has no keyboard

    bool operator==(const KeyboardState&) const = default;
  };

  // Binds the seat on `display`, its events on `queue` (the display's own where null). Each
  // keymap or active layout told calls `changed`, on the thread that dispatches the queue.
  WaylandSeatKeyboard(wl_display* display, wl_event_queue* queue,
                      std::function<void()> changed = {});
  ~WaylandSeatKeyboard();
  WaylandSeatKeyboard(const WaylandSeatKeyboard&) = delete;
  WaylandSeatKeyboard& operator=(const WaylandSeatKeyboard&) = delete;

  const KeyboardState& Now() const { return state_; }

 private:
  static void OnGlobal(void* data, wl_registry* registry, std::uint32_t name, const char* interface,
                       std::uint32_t version);
  static void OnCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities);
  static void OnKeymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                       std::uint32_t size);
  static void OnModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t,
                          std::uint32_t, std::uint32_t group);

  std::function<void()> changed_;
  wl_registry* registry_ = nullptr;
  wl_seat* seat_ = nullptr;
  wl_keyboard* keyboard_ = nullptr;
  KeyboardState state_;
};

// The keymap text a compositor passes as a file and its size: read within the file's real
// size, which a compositor may overstate (mapping past the end of a file faults on the first
// read there), and only from a regular file. Empty for anything else.
std::string ReadSentKeymap(int fd, std::uint32_t size);

}  // namespace stripe
