#include "hosts/linux/wayland_seat_keyboard.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wayland-client.h>

#include <algorithm>
#include <cstring>

namespace stripe {
namespace {

void OnEnter(void*, wl_keyboard*, std::uint32_t, wl_surface*, wl_array*) {}
void OnLeave(void*, wl_keyboard*, std::uint32_t, wl_surface*) {}
void OnKey(void*, wl_keyboard*, std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t) {}
void OnRepeat(void*, wl_keyboard*, std::int32_t, std::int32_t) {}
void OnSeatName(void*, wl_seat*, const char*) {}
void OnGlobalRemove(void*, wl_registry*, std::uint32_t) {}

}  // namespace

WaylandSeatKeyboard::WaylandSeatKeyboard(wl_display* display, wl_event_queue* queue,
                                         std::function<void()> changed)
    : changed_(std::move(changed)) {
  static const wl_registry_listener registryListener{OnGlobal, OnGlobalRemove};
  // The registry, and so the seat and keyboard made from it, send their events to `queue`.
  auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display));
  if (queue != nullptr) wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue);
  registry_ = wl_display_get_registry(wrapper);
  wl_proxy_wrapper_destroy(wrapper);
  wl_registry_add_listener(registry_, &registryListener, this);
  wl_display_flush(display);
}

WaylandSeatKeyboard::~WaylandSeatKeyboard() {
  if (keyboard_ != nullptr) {
    if (wl_keyboard_get_version(keyboard_) >= WL_KEYBOARD_RELEASE_SINCE_VERSION) {
      wl_keyboard_release(keyboard_);
    } else {
      wl_keyboard_destroy(keyboard_);
    }
  }
  if (seat_ != nullptr) {
    if (wl_seat_get_version(seat_) >= WL_SEAT_RELEASE_SINCE_VERSION) {
      wl_seat_release(seat_);
    } else {
      wl_seat_destroy(seat_);
    }
  }
  wl_registry_destroy(registry_);
}

void WaylandSeatKeyboard::OnGlobal(void* data, wl_registry* registry, std::uint32_t name,
                                   const char* interface, std::uint32_t version) {
  static const wl_seat_listener seatListener{OnCapabilities, OnSeatName};
  auto* self = static_cast<WaylandSeatKeyboard*>(data);
  if (self->seat_ != nullptr || std::strcmp(interface, wl_seat_interface.name) != 0) return;
  self->seat_ = static_cast<wl_seat*>(
      wl_registry_bind(registry, name, &wl_seat_interface, std::min<std::uint32_t>(version, 5)));
  wl_seat_add_listener(self->seat_, &seatListener, self);
}

void WaylandSeatKeyboard::OnCapabilities(void* data, wl_seat* seat, std::uint32_t capabilities) {
  static const wl_keyboard_listener keyboardListener{OnKeymap, OnEnter,     OnLeave,
                                                     OnKey,    OnModifiers, OnRepeat};
  auto* self = static_cast<WaylandSeatKeyboard*>(data);
  // Asking a seat that never had a keyboard for one is an error that ends the connection.
  if ((capabilities & WL_SEAT_CAPABILITY_KEYBOARD) == 0) {
    self->state_.NoKeyboard = self->keyboard_ == nullptr;
    if (self->changed_) self->changed_();
    return;
  }
  self->state_.NoKeyboard = false;
  if (self->keyboard_ != nullptr) return;
  self->keyboard_ = wl_seat_get_keyboard(seat);
  wl_keyboard_add_listener(self->keyboard_, &keyboardListener, self);
}

void WaylandSeatKeyboard::OnKeymap(void* data, wl_keyboard*, std::uint32_t format, std::int32_t fd,
                                   std::uint32_t size) {
  auto* self = static_cast<WaylandSeatKeyboard*>(data);
  std::string keymap;
  if (format == WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) keymap = ReadSentKeymap(fd, size);
  close(fd);
  self->state_.Keymap = std::move(keymap);
  // A new keymap may have other layouts: the active one is told again with it.
  self->state_.ActiveLayout.reset();
  if (self->changed_) self->changed_();
}

std::string ReadSentKeymap(int fd, std::uint32_t size) {
  struct stat file {};
  if (fstat(fd, &file) != 0 || !S_ISREG(file.st_mode) || file.st_size <= 0) return {};
  const std::size_t length = std::min<std::size_t>(size, static_cast<std::size_t>(file.st_size));
  if (length == 0) return {};
  void* mapped = mmap(nullptr, length, PROT_READ, MAP_PRIVATE, fd, 0);
  if (mapped == MAP_FAILED) return {};
  const auto* text = static_cast<const char*>(mapped);
  std::string keymap(text, strnlen(text, length));
  munmap(mapped, length);
  return keymap;
}

void WaylandSeatKeyboard::OnModifiers(void* data, wl_keyboard*, std::uint32_t, std::uint32_t,
                                      std::uint32_t, std::uint32_t, std::uint32_t group) {
  auto* self = static_cast<WaylandSeatKeyboard*>(data);
  if (self->state_.ActiveLayout == group) return;
  self->state_.ActiveLayout = group;
  if (self->changed_) self->changed_();
}

}  // namespace stripe
