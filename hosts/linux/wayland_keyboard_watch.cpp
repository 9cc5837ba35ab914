// The kit reads the window's connection on its own thread; this watch's objects have a queue
// of their own, dispatched by a thread of the watch's, so that their events never pass
// through the kit's code. What they tell is handed to the window's thread through an eventfd.
#include "hosts/linux/wayland_keyboard_watch.h"

#include <sys/eventfd.h>
#include <unistd.h>
#include <wayland-client.h>

#include <atomic>
#include <cstdint>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "hosts/linux/wayland_seat_keyboard.h"
#include "hosts/linux/xkb_layout.h"

namespace stripe {
namespace {

class WaylandKeyboardWatch final : public LayoutSwitchWatch {
 public:
  explicit WaylandKeyboardWatch(wl_display* display)
      : display_(display),
        queue_(wl_display_create_queue(display)),
        wakeup_(eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK)) {
    keyboard_.emplace(display_, queue_, [this] { OnChange(); });
    thread_ = std::thread([this] {
      while (!stopping_ && wl_display_dispatch_queue(display_, queue_) >= 0) {
      }
    });
  }

  ~WaylandKeyboardWatch() override {
    // A round trip on the watch's queue wakes its thread, which then sees it must stop.
    stopping_ = true;
    auto* wrapper = static_cast<wl_display*>(wl_proxy_create_wrapper(display_));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy*>(wrapper), queue_);
    wl_callback* wake = wl_display_sync(wrapper);
    wl_proxy_wrapper_destroy(wrapper);
    wl_display_flush(display_);
    thread_.join();
    wl_callback_destroy(wake);
    keyboard_.reset();
    wl_event_queue_destroy(queue_);
    close(wakeup_);
  }
  WaylandKeyboardWatch(const WaylandKeyboardWatch&) = delete;
  WaylandKeyboardWatch& operator=(const WaylandKeyboardWatch&) = delete;

  int Descriptor() const override { return wakeup_; }

  bool Switched() override {
    std::uint64_t count = 0;
    if (read(wakeup_, &count, sizeof count) != sizeof count) return false;
    const std::lock_guard lock(mutex_);
    const bool switched = latest_ != taken_;
    taken_ = latest_;
    return switched;
  }

  std::unique_ptr<KeyboardLayout> OpenActive(std::string& error) override {
    WaylandSeatKeyboard::KeyboardState seen;
    {
      const std::lock_guard lock(mutex_);
      seen = latest_;
    }
    if (!seen.Keymap || seen.Keymap->empty()) return nullptr;
    // Read once for the watch's life, on the window's thread as OpenActive is called.
    if (!registry_) registry_ = ReadLayoutRegistry();
    return OpenXkbKeymap(CompileWholeKeymap(*seen.Keymap), seen.ActiveLayout,
                         LayoutOrigin::kCompositor, *registry_, DesktopCharacterLocale(), error);
  }

 private:
  // On the watch's thread.
  void OnChange() {
    {
      const std::lock_guard lock(mutex_);
      latest_ = keyboard_->Now();
    }
    const std::uint64_t one = 1;
    (void)!write(wakeup_, &one, sizeof one);
  }

  wl_display* display_;
  wl_event_queue* queue_;
  int wakeup_;
  std::optional<WaylandSeatKeyboard> keyboard_;
  std::atomic<bool> stopping_{false};
  std::thread thread_;
  std::mutex mutex_;
  // What the keyboard was told last, and what the window took at its last Switched().
  WaylandSeatKeyboard::KeyboardState latest_;
  WaylandSeatKeyboard::KeyboardState taken_;
  std::optional<LayoutRegistry> registry_;
};

}  // namespace

std::unique_ptr<LayoutSwitchWatch> WatchWaylandKeyboard(wl_display* display) {
  if (display == nullptr) return nullptr;
  return std::make_unique<WaylandKeyboardWatch>(display);
}

}  // namespace stripe
