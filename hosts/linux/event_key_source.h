#pragma once

#include <atomic>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>

#include "core/key_source.h"
#include "core/us_typist.h"

struct input_event;

namespace stripe {

// How long the reader must have stopped typing, after lost keystrokes, before what it types
// is taken as a new card: the rest of the card being typed then is no use.
inline constexpr std::int64_t kCardPauseMicroseconds = 300'000;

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
  void Finish() override;

 private:
  EventKeySource(int fd, const std::atomic<bool>* cancel) : fd_(fd), cancel_(cancel) {}
  // The next event, or nothing at the end of input or when cancelled.
  std::optional<input_event> Read();
  // Where an event stands after events were lost: the kernel's word of it, the fragment of
  // a report that follows (skipped, then the state read afresh), or an event to take.
  enum class Step { kDropped, kFragment, kEvent };
  Step Follow(const input_event& event);
  // Follows a key's state; the character it types, if any.
  std::optional<char> Track(const input_event& event);
  void Resync();

  int fd_;
  const std::atomic<bool>* cancel_;
  UsTypist typist_;
  std::set<std::uint16_t> held_;
  bool droppedUntilReport_ = false;  // the kernel said events were lost: skip to its report
  bool skippingCard_ = false;        // keys of the card that lost keystrokes
  std::int64_t lastEventTime_ = 0;   // microseconds, as the kernel stamped the last event
};

}  // namespace stripe
