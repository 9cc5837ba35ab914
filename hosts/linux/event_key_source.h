#pragma once

#include <atomic>
#include <filesystem>
#include <optional>

#include "core/key_source.h"
#include "core/us_typist.h"

namespace stripe {

// The reader's own keyboard: Linux input events, read as the US layout types them, grabbed
// so that the card's keystrokes reach no other window.
class EventKeySource final : public KeySource {
 public:
  // The keys of the event node, or why it cannot be read. A grab that fails is a warning.
  // `cancel`, when given, ends the reading (as the end of input) once it is set.
  static KeyboardOpening Open(const std::filesystem::path& node,
                              const std::atomic<bool>* cancel = nullptr);
  ~EventKeySource() override;
  EventKeySource(const EventKeySource&) = delete;
  EventKeySource& operator=(const EventKeySource&) = delete;
  std::optional<char> Next() override;

 private:
  EventKeySource(int fd, const std::atomic<bool>* cancel) : fd_(fd), cancel_(cancel) {}
  int fd_;
  const std::atomic<bool>* cancel_;
  UsTypist typist_;
};

}  // namespace stripe
