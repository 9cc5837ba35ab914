// The keymap a compositor passes, read as it really is: a compositor that tells a size larger
// than its file, or passes a pipe or a device, costs the program nothing but the keymap.
#include "hosts/linux/wayland_seat_keyboard.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <string>

namespace stripe {
namespace {

constexpr const char* kKeymap = "xkb_keymap {\n};\n";

int MemoryFile(const std::string& content) {
  const int fd = memfd_create("keymap", MFD_CLOEXEC);
  EXPECT_EQ(write(fd, content.data(), content.size()), static_cast<ssize_t>(content.size()));
  return fd;
}

TEST(WaylandSeatKeyboardTest, ASentKeymapIsReadWithinItsFile) {
  const std::string keymap = kKeymap;
  const auto size = static_cast<std::uint32_t>(keymap.size());
  const std::string page = keymap + std::string(4096 - keymap.size(), ' ');
  const struct {
    const char* Name;
    std::string Content;
    std::uint32_t Said;  // the size the compositor says
    std::string Read;
  } cases[] = {
      {"the size as it is, with its terminating zero", keymap + '\0', size + 1, keymap},
      // A file of one whole page, with no zero: mapping the megabyte told and reading on
      // faults (SIGBUS) at the next page.
      {"a size far beyond the file", page, 1u << 20, page},
      {"a size short of the file", keymap, 3, "xkb"},
      {"an empty file", "", 4096, ""},
  };
  for (const auto& c : cases) {
    const int fd = MemoryFile(c.Content);
    EXPECT_EQ(ReadSentKeymap(fd, c.Said), c.Read) << c.Name;
    close(fd);
  }
}

TEST(WaylandSeatKeyboardTest, APipeOrADeviceIsNoKeymap) {
  int pipeEnds[2];
  ASSERT_EQ(pipe2(pipeEnds, O_CLOEXEC), 0);
  ASSERT_EQ(write(pipeEnds[1], kKeymap, 4), 4);  // open, and never finished
  EXPECT_EQ(ReadSentKeymap(pipeEnds[0], 4096), "");
  close(pipeEnds[0]);
  close(pipeEnds[1]);
  const int zero = open("/dev/zero", O_RDONLY | O_CLOEXEC);
  ASSERT_GE(zero, 0);
  EXPECT_EQ(ReadSentKeymap(zero, 1u << 20), "");
  close(zero);
}

}  // namespace
}  // namespace stripe
