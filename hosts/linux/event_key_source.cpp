// The reader's own keyboard on Linux: its input event node, beside the programming
// interface on the same USB device.
#include "hosts/linux/event_key_source.h"

#include "core/system_translation.h"
#include "core/translation.h"

#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstring>

#include "hosts/linux/errno_error.h"

namespace stripe {
namespace {

std::int64_t Microseconds(const input_event& event) {
  return static_cast<std::int64_t>(event.input_event_sec) * 1'000'000 + event.input_event_usec;
}

bool BitSet(const unsigned char* bits, unsigned bit) {
  return ((static_cast<unsigned>(bits[bit / CHAR_BIT]) >> (bit % CHAR_BIT)) & 1u) != 0;
}

}  // namespace

KeyboardOpening EventKeySource::Open(const std::filesystem::path& node,
                                     const std::atomic<bool>* cancel) {
  const int fd = ::open(node.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    std::string why = Fill(Tr("cannot read the reader's keyboard {1}: {2}"),
                           {node.string(), std::strerror(error)});
    // The cards it types are the applications' alone: only root and the bench's group read
    // them. The way in, in the same line.
    if (ErrnoError(error).What == HostError::Kind::kPermissionDenied) {
      why += Fill(Tr("; only root and the group {1} may read it (sudo adduser $USER {1}, then "
                     "log in again)"),
                  {kBenchGroup});
    }
    return {KeyboardOpening::Outcome::kCannotRead, nullptr, why};
  }
  std::string warning;
  if (::ioctl(fd, EVIOCGRAB, 1) != 0) {
    warning = Fill(Tr("warning: cannot take {1} for itself ({2}); the card's keystrokes also "
                      "reach other windows"),
                   {node.string(), std::strerror(errno)});
  }
  return {KeyboardOpening::Outcome::kOpened,
          std::unique_ptr<KeySource>(new EventKeySource(fd, cancel)), warning};
}

EventKeySource::~EventKeySource() {
  ::close(fd_);
}

std::optional<input_event> EventKeySource::Read() {
  for (;;) {
    if (cancel_) {
      // Wake up now and then to see whether the reading is still wanted.
      pollfd watch{fd_, POLLIN, 0};
      if (cancel_->load()) return std::nullopt;
      if (::poll(&watch, 1, 100) == 0) continue;
    }
    input_event event{};
    const ssize_t got = ::read(fd_, &event, sizeof event);
    if (got < 0 && errno == EINTR) continue;
    if (got != static_cast<ssize_t>(sizeof event)) return std::nullopt;  // end, or unplugged
    return event;
  }
}

std::optional<char> EventKeySource::Track(const input_event& event) {
  if (event.type != EV_KEY) return std::nullopt;
  if (event.value == 0) {
    held_.erase(event.code);
  } else {
    held_.insert(event.code);
  }
  return typist_.KeyEvent(event.code, event.value);
}

// As the input layer asks of a client that lost events: the keys and the Caps Lock light
// as they are now. A node that cannot say (a file in the tests) leaves the state as it was.
void EventKeySource::Resync() {
  unsigned char keys[KEY_MAX / CHAR_BIT + 1] = {};
  unsigned char leds[LED_MAX / CHAR_BIT + 1] = {};
  if (::ioctl(fd_, EVIOCGKEY(sizeof keys), keys) < 0) return;
  held_.clear();
  for (unsigned code = 0; code <= KEY_MAX; ++code) {
    if (BitSet(keys, code)) held_.insert(static_cast<std::uint16_t>(code));
  }
  const bool capsLock = ::ioctl(fd_, EVIOCGLED(sizeof leds), leds) >= 0 && BitSet(leds, LED_CAPSL);
  typist_.Resync(BitSet(keys, KEY_LEFTSHIFT), BitSet(keys, KEY_RIGHTSHIFT), capsLock);
}

EventKeySource::Step EventKeySource::Follow(const input_event& event) {
  if (event.type == EV_SYN && event.code == SYN_DROPPED) {
    droppedUntilReport_ = true;
    return Step::kDropped;
  }
  if (!droppedUntilReport_) return Step::kEvent;
  // What comes up to the next report is a fragment: the state is asked for afresh.
  if (event.type == EV_SYN && event.code == SYN_REPORT) {
    droppedUntilReport_ = false;
    Resync();
  }
  return Step::kFragment;
}

std::optional<char> EventKeySource::Next() {
  for (;;) {
    const auto event = Read();
    if (!event) return std::nullopt;
    const std::int64_t pause = Microseconds(*event) - lastEventTime_;
    lastEventTime_ = Microseconds(*event);

    const Step step = Follow(*event);
    if (step == Step::kDropped) {
      skippingCard_ = true;
      return kKeysLost;
    }
    if (step == Step::kFragment) continue;
    // The rest of the card that lost keystrokes is skipped; a pause ends it.
    if (skippingCard_ && pause >= kCardPauseMicroseconds) skippingCard_ = false;
    const auto typed = Track(*event);
    if (typed && !skippingCard_) return typed;
  }
}

void EventKeySource::Finish() {
  // The last line ends on a key press; its release (and any other key still down) is read
  // here, so that the grab ends with every key up.
  while (!held_.empty()) {
    const auto event = Read();
    if (!event) return;
    if (Follow(*event) == Step::kEvent) Track(*event);
  }
}

}  // namespace stripe
