#pragma once

#include <chrono>
#include <functional>
#include <vector>

#include "core/sleeper.h"

namespace stripe::testing {

class RecordingSleeper final : public Sleeper {
 public:
  void Sleep(std::chrono::milliseconds duration) override {
    pauses.push_back(duration);
    if (onSleep) onSleep();
  }
  std::vector<std::chrono::milliseconds> pauses;
  std::function<void()> onSleep;  // lets a test see what had happened by each pause
};

}  // namespace stripe::testing
