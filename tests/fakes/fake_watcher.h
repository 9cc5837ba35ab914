#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>

#include "core/device_watcher.h"

namespace stripe::testing {

// Hot-plug events the test lines up; once they are all delivered, the station is stopped
// (it then finishes the readers in progress), as Ctrl+C would.
class FakeWatcher final : public DeviceWatcher {
 public:
  struct Script {
    std::mutex Mutex;
    std::condition_variable Changed;
    std::deque<DeviceEvent> Events;
    std::atomic<bool>* StopWhenDrained = nullptr;
    // Holds the events back until it says so (a state the test waits for), as a late
    // announcement from udev would come.
    std::function<bool()> HoldUntil;
    void Push(DeviceEvent event) {
      {
        std::lock_guard lock(Mutex);
        Events.push_back(std::move(event));
      }
      Changed.notify_all();
    }
  };
  explicit FakeWatcher(std::shared_ptr<Script> script) : script_(std::move(script)) {}

  std::optional<DeviceEvent> Wait(std::chrono::milliseconds timeout) override {
    std::unique_lock lock(script_->Mutex);
    if (script_->Events.empty()) {
      if (script_->StopWhenDrained) *script_->StopWhenDrained = true;
      script_->Changed.wait_for(lock, timeout);
      if (script_->Events.empty()) return std::nullopt;
    }
    if (script_->HoldUntil && !script_->HoldUntil()) {
      script_->Changed.wait_for(lock, timeout);
      return std::nullopt;
    }
    DeviceEvent event = script_->Events.front();
    script_->Events.pop_front();
    return event;
  }

 private:
  std::shared_ptr<Script> script_;
};

}  // namespace stripe::testing
