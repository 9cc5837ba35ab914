// Where the keymap the user types on is read from when a source fails: a Wayland socket that
// takes the connection and never answers, a display that is no X server. Each gives way to
// the next source, and nothing hangs.
#include "hosts/linux/desktop_keymap.h"

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstddef>
#include <cstdlib>
#include <cstring>
#include <string>

#include "core/system_layouts.h"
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
  const DesktopKeymap keymap = ReadDesktopKeymap(CurrentDesktopSession());
  close(listening);
  EXPECT_TRUE(keymap.Origin == LayoutOrigin::kSystemConfiguration ||
              keymap.Origin == LayoutOrigin::kAssumed)
      << LayoutOriginToken(keymap.Origin);
  EXPECT_FALSE(keymap.Keymap);
  EXPECT_FALSE(keymap.Name.empty());
}

// An X server that takes the connection and never answers (a hung session, a stale
// forwarding): the keymap read and the watch of the user's switches give it up, as they do a
// compositor's silence.
TEST(DesktopKeymapTest, AnXServerThatNeverAnswersGivesWayToTheNextSource) {
  const int listening = socket(AF_UNIX, SOCK_STREAM, 0);
  ASSERT_GE(listening, 0);
  // Where xcb looks first for display N: the abstract socket "/tmp/.X11-unix/XN".
  const std::string number = std::to_string(3000 + getpid() % 1000);
  const std::string name = "/tmp/.X11-unix/X" + number;
  sockaddr_un address{};
  address.sun_family = AF_UNIX;
  std::memcpy(address.sun_path + 1, name.data(), name.size());
  const auto length = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + name.size());
  ASSERT_EQ(bind(listening, reinterpret_cast<sockaddr*>(&address), length), 0);
  ASSERT_EQ(listen(listening, 4), 0);  // takes the connections, says nothing
  const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
  const ScopedVariable display("DISPLAY", (":" + number).c_str());
  const DesktopKeymap keymap = ReadDesktopKeymap(CurrentDesktopSession());
  EXPECT_TRUE(keymap.Origin == LayoutOrigin::kSystemConfiguration ||
              keymap.Origin == LayoutOrigin::kAssumed)
      << LayoutOriginToken(keymap.Origin);
  EXPECT_FALSE(keymap.Name.empty());
  EXPECT_EQ(WatchKeyboardLayoutSwitch(CurrentDesktopSession()), nullptr);
  close(listening);
}

// The session, decided once from the environment: which servers there are to ask, and whether
// an X server is Xwayland.
TEST(DesktopSessionTest, TheSessionIsWhatTheEnvironmentSays) {
  const struct {
    const char* Wayland;
    const char* Display;
    const char* Type;
    DesktopSession Session;
  } cases[] = {
      {"wayland-0", ":0", "wayland", {true, true, true}},
      {"wayland-0", nullptr, nullptr, {true, false, true}},
      {nullptr, ":0", "wayland", {false, true, true}},  // an X client of Xwayland
      {nullptr, ":0", "x11", {false, true, false}},
      {"", "", "tty", {false, false, false}},
      {nullptr, nullptr, nullptr, {false, false, false}},
  };
  for (const auto& c : cases) {
    const ScopedVariable wayland("WAYLAND_DISPLAY", c.Wayland);
    const ScopedVariable display("DISPLAY", c.Display);
    const ScopedVariable type("XDG_SESSION_TYPE", c.Type);
    EXPECT_EQ(CurrentDesktopSession(), c.Session)
        << (c.Wayland ? c.Wayland : "-") << " " << (c.Display ? c.Display : "-") << " "
        << (c.Type ? c.Type : "-");
  }
}

TEST(DesktopKeymapTest, WithNoSessionTheSourceIsSaid) {
  const ScopedVariable wayland("WAYLAND_DISPLAY", nullptr);
  const ScopedVariable display("DISPLAY", nullptr);
  const DesktopKeymap keymap = ReadDesktopKeymap(CurrentDesktopSession());
  EXPECT_NE(keymap.Origin, LayoutOrigin::kCompositor);
  EXPECT_NE(keymap.Origin, LayoutOrigin::kXServer);
  EXPECT_EQ(LayoutSourceText({LayoutOrigin::kAssumed}, AsWritten),
            "assumed: nothing could be read");
  EXPECT_EQ(LayoutSourceText({LayoutOrigin::kSystemConfiguration}, AsWritten),
            "system configuration");
  EXPECT_EQ(LayoutOriginToken(LayoutOrigin::kSystemConfiguration), "system_configuration");
}

}  // namespace
}  // namespace stripe

namespace stripe {
namespace {

// The system's configuration, where no session can be asked: Debian's file (which localectl
// writes there too), else the X server's configuration that localectl writes elsewhere.
TEST(DesktopKeymapTest, TheSystemsConfiguredLayoutIsItsFirstByItsXkbName) {
  const struct {
    const char* Debian;   // etc/default/keyboard, or none
    const char* Localed;  // etc/X11/xorg.conf.d/00-keyboard.conf, or none
    std::string Expected;
  } cases[] = {
      {"XKBMODEL=\"pc105\"\nXKBLAYOUT=\"br\"\nXKBVARIANT=\"nativo\"\nBACKSPACE=\"guess\"\n",
       nullptr, "br(nativo)"},
      {"XKBLAYOUT=us,br\nXKBVARIANT=,\n", nullptr, "us"},
      {nullptr,
       "# Written by systemd-localed(8)\nSection \"InputClass\"\n"
       "        Identifier \"system-keyboard\"\n        MatchIsKeyboard \"on\"\n"
       "        Option \"XkbLayout\" \"de\"\n        Option \"XkbVariant\" \"nodeadkeys\"\n"
       "EndSection\n",
       "de(nodeadkeys)"},
      {nullptr,
       "Section \"InputClass\"\n  option \"xkblayout\" \"fr\" # the office's\nEndSection\n", "fr"},
      {"XKBLAYOUT=\"pt\"\n", "Section \"InputClass\"\n  Option \"XkbLayout\" \"de\"\nEndSection\n",
       "pt"},
      {"XKBMODEL=\"pc105\"\n",
       "Section \"InputClass\"\n  Option \"XkbLayout\" \"es\"\nEndSection\n", "es"},
      {nullptr, "#  Option \"XkbLayout\" \"de\"\n", ""},
      {nullptr, nullptr, ""},
  };
  for (const auto& c : cases) {
    testing::TempDir root;
    std::filesystem::create_directories(root.path() / "etc/default");
    std::filesystem::create_directories(root.path() / "etc/X11/xorg.conf.d");
    if (c.Debian) testing::WriteFile(root.path() / "etc/default/keyboard", c.Debian);
    if (c.Localed) {
      testing::WriteFile(root.path() / "etc/X11/xorg.conf.d/00-keyboard.conf", c.Localed);
    }
    EXPECT_EQ(ConfiguredLayoutName(root.path()), c.Expected)
        << (c.Debian ? c.Debian : "-") << " / " << (c.Localed ? c.Localed : "-");
  }
}

}  // namespace
}  // namespace stripe
