// Start-up of both windows as a user meets it: a fresh process, from its start to the
// window's first painted frame, beside a process that shows a bare main window of the same
// size. The child says when it painted, on a pipe; tearing the window down is no part of a
// start, so the child then ends at once. Rounds are interleaved so that whatever else the machine
// does falls on all alike. Offscreen unless a display is asked for (QT_QPA_PLATFORM, DISPLAY under
// xvfb-run).
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QApplication>
#include <QEvent>
#include <QMainWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/configurator_places.h"
#include "app/tester_places.h"
#include "bench/start_rounds.h"
#include "tests/ui/window_rig.h"
#include "ui/qt/configurator/configurator_window.h"
#include "ui/qt/shared/application.h"
#include "ui/qt/tester/tester_window.h"

extern char** environ;

namespace stripe {
namespace {

// Sees the window's first paint.
class FirstPaint final : public QObject {
 public:
  bool painted = false;
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return false;
  }
};

// Where a child tells the bench that its first frame is painted.
constexpr int kPaintedFd = 3;

// Shows the window until its first frame is painted, tells the bench so, and ends the
// process at once: tearing the window down is no part of a start.
[[noreturn]] void ShowUntilPainted(QWidget& window) {
  FirstPaint paint;
  window.installEventFilter(&paint);
  window.show();
  while (!paint.painted) QApplication::processEvents(QEventLoop::AllEvents, 5);
  const char painted = 'p';
  std::_Exit(::write(kPaintedFd, &painted, 1) == 1 ? 0 : 1);
}

// One start of a program's window over the fake reader, as the program starts it.
[[noreturn]] void ShowProgramOnce(int argc, char** argv, const std::string& which) {
  qt::Application application(argc, argv, kConfiguratorDesktopFile);
  if (which == "configurator") {
    testing::WindowRig<configurator::ConfiguratorWindow> rig;
    ShowUntilPainted(rig.window);
  }
  testing::WindowRig<tester::TesterWindow> rig;
  ShowUntilPainted(rig.window);
}

// One start of a bare main window the size of a program's, in the same font, as a plain
// Qt application starts it.
[[noreturn]] void ShowBareOnce(int argc, char** argv, const std::string& which) {
  QApplication application(argc, argv);
  QMainWindow bare;
  bare.setFont(qt::DialogFont());
  auto* client = new QWidget;
  client->setFixedSize(
      which == "bare-configurator"
          ? QSize(configurator::places::kClientWidth, configurator::places::kClientHeight)
          : QSize(tester::places::kClientWidth, tester::places::kClientHeight));
  bare.setCentralWidget(client);
  ShowUntilPainted(bare);
}

double StartMilliseconds(const char* self, const std::string& which) {
  int painted[2];
  if (::pipe(painted) != 0) {
    std::perror("window_bench: pipe");
    std::exit(1);
  }
  const auto started = std::chrono::steady_clock::now();
  std::string mode = which;
  char once[] = "--once";
  char* args[] = {const_cast<char*>(self), once, mode.data(), nullptr};
  // Qt's chatter about the offscreen platform would bury the figures; the exit status says
  // whether the start worked.
  posix_spawn_file_actions_t quiet;
  posix_spawn_file_actions_init(&quiet);
  posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
  // The read end first: it may well be the descriptor the write end is to become.
  posix_spawn_file_actions_addclose(&quiet, painted[0]);
  posix_spawn_file_actions_adddup2(&quiet, painted[1], kPaintedFd);
  pid_t child = 0;
  const int spawned = posix_spawn(&child, self, &quiet, nullptr, args, environ);
  posix_spawn_file_actions_destroy(&quiet);
  if (spawned != 0) {
    std::perror("window_bench: posix_spawn");
    std::exit(1);
  }
  ::close(painted[1]);
  char signal = 0;
  const bool sawPaint = ::read(painted[0], &signal, 1) == 1;
  const auto paintedAt = std::chrono::steady_clock::now();
  ::close(painted[0]);
  int status = 0;
  waitpid(child, &status, 0);
  if (!sawPaint || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
    std::fprintf(stderr, "window_bench: the %s start failed\n", which.c_str());
    std::exit(1);
  }
  return std::chrono::duration<double, std::milli>(paintedAt - started).count();
}

}  // namespace
}  // namespace stripe

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  if (argc >= 3 && std::strcmp(argv[1], "--once") == 0) {
    const std::string which = argv[2];
    if (which.rfind("bare-", 0) == 0) stripe::ShowBareOnce(argc, argv, which);
    stripe::ShowProgramOnce(argc, argv, which);
  }
  const int rounds = argc >= 2 ? std::max(1, std::atoi(argv[1])) : 15;
  stripe::bench::ReportStarts(rounds, [](const std::string& kind) {
    return stripe::StartMilliseconds("/proc/self/exe", kind);
  });
  return 0;
}
