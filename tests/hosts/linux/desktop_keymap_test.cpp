// Where the keymap the user types on is read from when a source fails: a Wayland socket that
// takes the connection and never answers, a display that is no X server. Each gives way to
// the next source, and nothing hangs.
#include "hosts/linux/desktop_keymap.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/fakes/scoped_variable.h"
#include "tests/fakes/temp_dir.h"

namespace stripe {
namespace {

using testing::ScopedVariable;

TEST(DesktopKeymapTest, ACompositorThatNeverAnswersGivesWayToTheNextSource) {
  testing::TempDir runtime;
  const std::string socketPath = (runtime.path() / "silent-0").string();
  const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::strncpy(address.sun_path, socketPath.c_str(), sizeof address.sun_path - 1);
  ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  ASSERT_EQ(listen(listening, 1), 0);  // takes the connection, says nothing
  const ScopedVariable runtimeDir("XDG_RUNTIME_DIR", runtime.path().c_str());
  const ScopedVariable wayland("WAYLAND_DISPLAY", "silent-0");
  const ScopedVariable display("DISPLAY", ":97");  // no X server there
  const DesktopKeymap keymap = ReadDesktopKeymap();
  close(listening);
  EXPECT_TRUE(keymap.Source == KeymapSource::SystemConfiguration ||
              keymap.Source == KeymapSource::Assumed)
      << SourceText(keymap.Source);
  EXPECT_TRUE(keymap.Keymap.empty());
  EXPECT_FALSE(keymap.Name.empty());
}

TEST(DesktopKeymapTest, WithNoSessionTheSourceIsSaid) {
  const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
  const ScopedVariable display("DISPLAY", nullptr);
  const DesktopKeymap keymap = ReadDesktopKeymap();
  EXPECT_NE(keymap.Source, KeymapSource::Compositor);
  EXPECT_NE(keymap.Source, KeymapSource::XServer);
  EXPECT_EQ(SourceText(KeymapSource::Assumed), "assumed: nothing could be read");
  EXPECT_EQ(SourceText(KeymapSource::SystemConfiguration), "system configuration");
}

}  // namespace
}  // namespace stripe
