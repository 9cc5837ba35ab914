/*
 * Implements the pause by blocking the calling thread for at least the given duration.
 */
#include "core/sleeper.h"

#include <thread>

namespace stripe {

void ThreadSleeper::Sleep(std::chrono::milliseconds duration) {
  std::this_thread::sleep_for(duration);
}

}  // namespace stripe
