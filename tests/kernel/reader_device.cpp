// The device side of the reader in the kernel tier: what a real reader does on its two USB
// HID interfaces, over the kernel's USB gadget (/dev/hidgN), and the waiting a test script
// needs without sleeping.
//
//   reader_device descriptor keyboard|programming   the interface's report descriptor
//   reader_device record HIDG COUNT [TIMES]          COUNT output reports, one hex line each;
//                                                    TIMES gets the milliseconds between them
//   reader_device pending HIDG                       the output reports already there, if any,
//                                                    without waiting for more
//   reader_device type HIDG TEXT [PAUSE_MS]          TEXT typed as a US keyboard ('\r' Enter),
//                                                    after a pause as between two swipes
//   reader_device read-lines EVENT_NODE COUNT        COUNT lines typed on an input event node,
//                                                    as a US keyboard gives them
//   reader_device wait-node PATH SECONDS             until PATH exists (exit 1 on time out)
//   reader_device wait-gone PATH SECONDS             until PATH no longer exists
//   reader_device wait-programming SERIAL SECONDS    the hidraw node of the programming
//                                                    interface of the reader with SERIAL,
//                                                    once it is there
#include <dirent.h>
#include <fcntl.h>
#include <linux/input.h>
#include <poll.h>
#include <sys/inotify.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

// A boot keyboard: 8 modifier bits, a reserved byte, six key codes; LEDs as its output.
const Bytes kKeyboardDescriptor = {
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01, 0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01,
    0x75, 0x01, 0x95, 0x08, 0x81, 0x02, 0x95, 0x01, 0x75, 0x08, 0x81, 0x01, 0x95, 0x05, 0x75, 0x01,
    0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02, 0x95, 0x01, 0x75, 0x03, 0x91, 0x01, 0x95, 0x06,
    0x75, 0x08, 0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00, 0x29, 0x65, 0x81, 0x00, 0xC0};

// The programming interface: one vendor-defined collection whose output report is 7 data
// bytes, 8 with its (zero) report ID as the host counts it.
const Bytes kProgrammingDescriptor = {0x06, 0x00, 0xFF, 0x09, 0x01, 0xA1, 0x01, 0x75, 0x08,
                                      0x95, 0x08, 0x81, 0x02, 0x95, 0x07, 0x91, 0x02, 0xC0};

int Fail(const std::string& what) {
  std::fprintf(stderr, "reader_device: %s: %s\n", what.c_str(), std::strerror(errno));
  return 1;
}

bool WriteAll(int fd, const Bytes& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t written = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    done += static_cast<std::size_t>(written);
  }
  return true;
}

void PrintReport(const std::uint8_t* data, ssize_t size) {
  std::string line;
  for (ssize_t i = 0; i < size; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, i == 0 ? "%02x" : " %02x", data[i]);
    line += hex;
  }
  std::printf("%s\n", line.c_str());
  std::fflush(stdout);
}

int Record(const char* node, int count, const char* timesPath) {
  const int fd = ::open(node, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(node);
  FILE* times = timesPath ? std::fopen(timesPath, "w") : nullptr;
  auto last = std::chrono::steady_clock::now();
  for (int report = 0; report < count; ++report) {
    std::uint8_t data[64];
    const ssize_t got = ::read(fd, data, sizeof data);
    if (got < 0 && errno == EINTR) {
      --report;
      continue;
    }
    if (got <= 0) return Fail(std::string("read ") + node);
    const auto now = std::chrono::steady_clock::now();
    if (times && report > 0) {
      std::fprintf(times, "%lld\n",
                   static_cast<long long>(
                       std::chrono::duration_cast<std::chrono::milliseconds>(now - last).count()));
      std::fflush(times);
    }
    last = now;
    PrintReport(data, got);
  }
  return 0;
}

// The host's writes are done when the programs that made them have exited (hidraw sends an
// output report before write returns), so what is queued now is all that came.
int Pending(const char* node) {
  const int fd = ::open(node, O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return Fail(node);
  for (;;) {
    std::uint8_t data[64];
    const ssize_t got = ::read(fd, data, sizeof data);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0 && errno == EAGAIN) return 0;
    if (got <= 0) return Fail(std::string("read ") + node);
    PrintReport(data, got);
  }
}

// HID usage and whether Shift is needed, as a US keyboard types the character.
bool UsageOf(char c, std::uint8_t& usage, bool& shift) {
  shift = false;
  if (c >= 'a' && c <= 'z') return usage = static_cast<std::uint8_t>(0x04 + c - 'a'), true;
  if (c >= 'A' && c <= 'Z') {
    shift = true;
    return usage = static_cast<std::uint8_t>(0x04 + c - 'A'), true;
  }
  if (c >= '1' && c <= '9') return usage = static_cast<std::uint8_t>(0x1E + c - '1'), true;
  switch (c) {
    case '0':
      return usage = 0x27, true;
    case '\r':
      return usage = 0x28, true;
    case ';':
      return usage = 0x33, true;
    case '%':
      return shift = true, usage = 0x22, true;
    case '?':
      return shift = true, usage = 0x38, true;
    case '/':
      return usage = 0x38, true;
    case '=':
      return usage = 0x2E, true;
    case '-':
      return usage = 0x2D, true;
    default:
      return false;
  }
}

int Type(const char* node, const std::string& text, int pauseMilliseconds) {
  // The person at the reader takes a moment between two cards; what the host does with the
  // keys is never timed.
  if (pauseMilliseconds > 0) ::usleep(static_cast<useconds_t>(pauseMilliseconds) * 1000);
  const int fd = ::open(node, O_WRONLY | O_CLOEXEC);
  if (fd < 0) return Fail(node);
  for (const char c : text) {
    std::uint8_t usage = 0;
    bool shift = false;
    if (!UsageOf(c, usage, shift)) {
      std::fprintf(stderr, "reader_device: no key for %c\n", c);
      return 1;
    }
    const std::uint8_t modifiers = shift ? 0x02 : 0x00;
    // Each write waits for the host to poll the interrupt endpoint: the host's own pace.
    if (!WriteAll(fd, {modifiers, 0, usage, 0, 0, 0, 0, 0}) ||
        !WriteAll(fd, {0, 0, 0, 0, 0, 0, 0, 0})) {
      return Fail(std::string("write ") + node);
    }
  }
  return 0;
}

// What a US keyboard gives for a key (the keys the test cards and their frames take), with
// Shift and without.
bool CharacterOf(unsigned code, bool shift, char& c) {
  static const char kDigits[] = "1234567890";
  static const char kShiftedDigits[] = "!@#$%^&*()";
  if (code >= KEY_1 && code <= KEY_0) {
    c = (shift ? kShiftedDigits : kDigits)[code - KEY_1];
    return true;
  }
  switch (code) {
    case KEY_SEMICOLON:
      return c = shift ? ':' : ';', true;
    case KEY_SLASH:
      return c = shift ? '?' : '/', true;
    case KEY_EQUAL:
      return c = shift ? '+' : '=', true;
    case KEY_MINUS:
      return c = shift ? '_' : '-', true;
    case KEY_F:
      return c = shift ? 'F' : 'f', true;
    default:
      return false;
  }
}

// The lines a keyboard types, read from its event node as an application's toolkit would,
// each printed as Enter ends it.
int ReadLines(const char* node, int count) {
  const int fd = ::open(node, O_RDONLY | O_CLOEXEC);
  if (fd < 0) return Fail(node);
  bool shift = false;
  std::string line;
  while (count > 0) {
    input_event event{};
    const ssize_t got = ::read(fd, &event, sizeof event);
    if (got < 0 && errno == EINTR) continue;
    if (got != static_cast<ssize_t>(sizeof event)) return Fail(std::string("read ") + node);
    if (event.type != EV_KEY) continue;
    if (event.code == KEY_LEFTSHIFT || event.code == KEY_RIGHTSHIFT) {
      shift = event.value != 0;
      continue;
    }
    if (event.value != 1) continue;
    char c = 0;
    if (event.code == KEY_ENTER) {
      std::printf("%s\n", line.c_str());
      std::fflush(stdout);
      line.clear();
      --count;
    } else if (CharacterOf(event.code, shift, c)) {
      line += c;
    } else {
      line += '~';  // a key no test card has
    }
  }
  return 0;
}

// Waits, watching FOLDER for entries made or removed, until found() is true.
template <typename Found>
int WaitIn(const std::string& folder, int seconds, const std::string& what, Found found) {
  const int watch = ::inotify_init1(IN_CLOEXEC);
  if (watch < 0) return Fail("inotify");
  // Watched first, looked for second: a node made in between is still seen.
  if (::inotify_add_watch(watch, folder.c_str(),
                          IN_CREATE | IN_MOVED_TO | IN_DELETE | IN_MOVED_FROM) < 0) {
    return Fail(folder);
  }
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  for (;;) {
    if (found()) return 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      std::fprintf(stderr, "reader_device: %s\n", what.c_str());
      return 1;
    }
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, static_cast<int>(left.count())) > 0) {
      char events[4096];
      if (::read(watch, events, sizeof events) < 0 && errno != EINTR) return Fail("inotify");
    }
  }
}

int WaitNode(const std::string& path, int seconds, bool present) {
  const auto slash = path.rfind('/');
  const std::string folder = slash == 0 ? "/" : path.substr(0, slash);
  return WaitIn(folder, seconds, path + (present ? " did not appear" : " did not go"),
                [&] { return (::access(path.c_str(), F_OK) == 0) == present; });
}

// The kernel's record of a hidraw device, its uevent file, as one text.
std::string DeviceUevent(const std::string& hidraw) {
  std::string text;
  if (FILE* file = std::fopen(("/sys/class/hidraw/" + hidraw + "/device/uevent").c_str(), "r")) {
    char chunk[512];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0) text.append(chunk, got);
    std::fclose(file);
  }
  return text;
}

// Prints the node of the programming interface (the second, input1) of the reader whose USB
// serial is SERIAL, once the kernel has made it.
int WaitProgramming(const std::string& serial, int seconds) {
  std::string node;
  const auto found = [&] {
    DIR* folder = ::opendir("/sys/class/hidraw");
    if (!folder) return false;
    while (const dirent* entry = ::readdir(folder)) {
      const std::string name = entry->d_name;
      if (name.rfind("hidraw", 0) != 0) continue;
      const std::string uevent = DeviceUevent(name);
      const auto phys = uevent.find("HID_PHYS=");
      const auto physEnd = uevent.find('\n', phys);
      if (uevent.find("HID_UNIQ=" + serial + "\n") == std::string::npos ||
          phys == std::string::npos || physEnd == std::string::npos || physEnd < phys + 7 ||
          uevent.compare(physEnd - 7, 7, "/input1") != 0 ||
          ::access(("/dev/" + name).c_str(), F_OK) != 0) {
        continue;
      }
      node = name;
      break;
    }
    ::closedir(folder);
    return !node.empty();
  };
  const int code = WaitIn("/dev", seconds, "no programming interface of " + serial, found);
  if (code == 0) std::printf("%s\n", node.c_str());
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "descriptor" && argc == 3) {
    const Bytes& bytes =
        std::string(argv[2]) == "keyboard" ? kKeyboardDescriptor : kProgrammingDescriptor;
    return WriteAll(1, bytes) ? 0 : Fail("stdout");
  }
  if (command == "record" && (argc == 4 || argc == 5)) {
    return Record(argv[2], std::atoi(argv[3]), argc == 5 ? argv[4] : nullptr);
  }
  if (command == "pending" && argc == 3) return Pending(argv[2]);
  if (command == "type" && (argc == 4 || argc == 5)) {
    // The shell gives "\r" as two characters; Enter is what it means.
    std::string text = argv[3];
    for (std::size_t at; (at = text.find("\\r")) != std::string::npos;) text.replace(at, 2, "\r");
    return Type(argv[2], text, argc == 5 ? std::atoi(argv[4]) : 0);
  }
  if (command == "read-lines" && argc == 4) return ReadLines(argv[2], std::atoi(argv[3]));
  if (command == "wait-node" && argc == 4) return WaitNode(argv[2], std::atoi(argv[3]), true);
  if (command == "wait-gone" && argc == 4) return WaitNode(argv[2], std::atoi(argv[3]), false);
  if (command == "wait-programming" && argc == 4) {
    return WaitProgramming(argv[2], std::atoi(argv[3]));
  }
  std::fprintf(stderr,
               "usage: reader_device descriptor keyboard|programming | record HIDG COUNT [TIMES] |"
               " pending HIDG | type HIDG TEXT [PAUSE_MS] | read-lines EVENT_NODE COUNT |"
               " wait-node|wait-gone PATH SECONDS | wait-programming SERIAL SECONDS\n");
  return 2;
}
