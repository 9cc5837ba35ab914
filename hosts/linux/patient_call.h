#pragma once

#include <chrono>
#include <condition_variable>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <utility>

namespace stripe {

// A compositor or an X server that does not answer within this is taken as none.
inline constexpr std::chrono::milliseconds kServerPatience{1000};

// Asks a server that may never answer (an X server that took the connection and hung, a
// forwarding gone stale): `ask` runs on a thread of its own, and the caller waits for it no
// longer than `patience`. What comes too late is handed to `dropLate` on that thread (to close
// what it holds), and the caller has nothing. `ask` must own everything it uses: it may
// outlive the call.
template <typename T>
std::optional<T> AskWithin(std::chrono::milliseconds patience,
                           std::function<std::optional<T>()> ask,
                           std::function<void(T&)> dropLate = {}) {
  struct Answer {
    std::mutex Mutex;
    std::condition_variable Came;
    bool Done = false;
    bool GivenUp = false;
    std::optional<T> Value;
  };
  auto answer = std::make_shared<Answer>();
  std::thread([answer, ask = std::move(ask), dropLate = std::move(dropLate)] {
    std::optional<T> value = ask();
    std::unique_lock lock(answer->Mutex);
    if (answer->GivenUp) {
      lock.unlock();
      if (value && dropLate) dropLate(*value);
      return;
    }
    answer->Value = std::move(value);
    answer->Done = true;
    answer->Came.notify_one();
  }).detach();
  std::unique_lock lock(answer->Mutex);
  if (!answer->Came.wait_for(lock, patience, [&] { return answer->Done; })) {
    answer->GivenUp = true;
    return std::nullopt;
  }
  return std::move(answer->Value);
}

}  // namespace stripe
