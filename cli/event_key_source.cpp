// The reader's own keyboard on Linux: its input event node, beside the programming
// interface on the same USB device.
#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "cli/commands.h"
#include "cli/key_source.h"
#include "common/reader_search.h"
#include "common/sibling_keyboard.h"

namespace stripe::cli {

// Only the first of the device's event nodes is opened. From there on Open reports its own
// failures, so a null result has been explained on stderr by the time the caller sees it.
std::unique_ptr<KeySource> OpenReaderKeyboard(Session& session, const std::string& interface,
                                              const std::atomic<bool>* cancel) {
  const auto nodes =
      SiblingEventNodes(session.Context.SysClassHidraw, session.Context.DevRoot, interface);
  if (nodes.empty()) {
    session.Output.Err("stripectl: the reader at " + session.Host.NodePath(interface) +
                       " shows no keyboard on its USB device; use --stdin");
    return nullptr;
  }
  return EventKeySource::Open(nodes.front(), session.Output, cancel);
}

std::unique_ptr<EventKeySource> EventKeySource::Open(const std::filesystem::path& node,
                                                     Console& console,
                                                     const std::atomic<bool>* cancel) {
  const int fd = ::open(node.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) {
    // Kept at once, because building the message below may itself change errno.
    const int error = errno;
    std::string line = "stripectl: cannot read the reader's keyboard " + node.string() + ": " +
                       std::strerror(error);
    // The rule only grants access, so other errors, such as a missing node, do not mention it.
    if (error == EACCES || error == EPERM)
      line += std::string(" (see the udev rule ") + kUdevRulePath + ")";
    console.Err(line);
    return nullptr;
  }
  // The grab lasts as long as the descriptor stays open. Without it the keys can still be read, so
  // a refusal only warns.
  if (::ioctl(fd, EVIOCGRAB, 1) != 0) {
    console.Err("stripectl: warning: cannot take " + node.string() + " for itself (" +
                std::strerror(errno) + "); the card's keystrokes also reach other windows");
  }
  // The constructor is private, which std::make_unique could not call.
  return std::unique_ptr<EventKeySource>(new EventKeySource(fd, cancel));
}

// Closing the descriptor also gives up the grab.
EventKeySource::~EventKeySource() {
  ::close(fd_);
}

std::optional<char> EventKeySource::Next() {
  for (;;) {
    if (cancel_) {
      // Wake up now and then to see whether the reading is still wanted.
      pollfd watch{fd_, POLLIN, 0};
      // Tested before each wait, so a flag that is already set ends the reading without touching
      // the device.
      if (cancel_->load()) return std::nullopt;
      // A timeout leads back to the flag, so a cancel is noticed within about 100 ms even if no
      // key arrives.
      if (::poll(&watch, 1, 100) == 0) continue;
    }
    input_event event{};
    const ssize_t got = ::read(fd_, &event, sizeof event);
    if (got < 0 && errno == EINTR) continue;
    if (got != static_cast<ssize_t>(sizeof event)) return std::nullopt;  // end, or unplugged
    // Key events come mixed with others, such as the synchronization events that close each group.
    if (event.type != EV_KEY) continue;
    // An event that completes no character keeps the loop reading.
    if (const auto typed = typist_.KeyEvent(event.code, event.value)) return typed;
  }
}

}  // namespace stripe::cli
