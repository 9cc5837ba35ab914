// The tester's own window, offscreen, against the system's HID host: "Trilha 2" clicked, as
// a user would, on whatever reader the system shows. What the memo then shows is printed, one
// line a line, and what a box said, one message a line.
//
//   tester_click FOLDER    (FOLDER: where the tester's panel files are looked for)
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "core/reader_link.h"
#include "core/sleeper.h"
#include "core/system_files.h"
#include "core/system_readers.h"
#include "tests/kernel/printing_notifier.h"
#include "ui/qt/tester/tester_window.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: tester_click FOLDER\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  const auto host = stripe::MakeSystemHost();
  const auto files = stripe::MakeSystemFileSystem();
  stripe::testing::PrintingNotifier notifier;
  stripe::ThreadSleeper sleeper;
  stripe::ReaderLink link(*host, notifier);
  stripe::tester::TesterWindow window(link, sleeper, notifier,
                                      stripe::SettingsPlaces(*files, argv[1]));
  window.show();
  window.findChild<QPushButton*>("Button1")->click();
  for (const QString& line : window.findChild<QPlainTextEdit*>()->toPlainText().split('\n')) {
    if (!line.isEmpty()) std::printf("%s\n", line.toStdString().c_str());
  }
  return 0;
}
