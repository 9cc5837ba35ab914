#pragma once

#include "core/sleeper.h"

namespace stripe {

// The reader's pauses in a page: the page's event loop runs on while the core waits (its
// reports' promises, the user's other clicks), where a thread's sleep would freeze the tab.
class PageSleeper final : public Sleeper {
 public:
  void Sleep(std::chrono::milliseconds duration) override;
};

}  // namespace stripe
