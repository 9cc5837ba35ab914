// The reader's own keyboard on Linux: its input event node, beside the programming
// interface on the same USB device.
#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "hosts/linux/errno_error.h"
#include "hosts/linux/event_key_source.h"

namespace stripe {

KeyboardOpening EventKeySource::Open(const std::filesystem::path& node,
                                     const std::atomic<bool>* cancel) {
  const int fd = ::open(node.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    const int error = errno;
    std::string why =
        "cannot read the reader's keyboard " + node.string() + ": " + std::strerror(error);
    if (ErrnoError(error).What == HostError::Kind::kPermissionDenied)
      why += std::string(" (see the udev rule ") + kUdevRulePath + ")";
    return {KeyboardOpening::Outcome::kCannotRead, nullptr, why};
  }
  std::string warning;
  if (::ioctl(fd, EVIOCGRAB, 1) != 0) {
    warning = "warning: cannot take " + node.string() + " for itself (" + std::strerror(errno) +
              "); the card's keystrokes also reach other windows";
  }
  return {KeyboardOpening::Outcome::kOpened,
          std::unique_ptr<KeySource>(new EventKeySource(fd, cancel)), warning};
}

EventKeySource::~EventKeySource() {
  ::close(fd_);
}

std::optional<char> EventKeySource::Next() {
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
    if (event.type != EV_KEY) continue;
    if (const auto typed = typist_.KeyEvent(event.code, event.value)) return typed;
  }
}

}  // namespace stripe
