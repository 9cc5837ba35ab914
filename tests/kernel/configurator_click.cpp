// The configurator's own window, offscreen, against the system's HID host: its settings
// file opened with "A&brir" and "&Programar" clicked, as a user would, on whatever reader
// the system shows, recorded where the system keeps records. What the window says is
// printed, one message a line.
//
//   configurator_click FOLDER    (FOLDER holds tarjex.ini)
#include <QAction>
#include <QApplication>
#include <QPushButton>
#include <cstdio>
#include <cstdlib>

#include "core/reader_link.h"
#include "core/sleeper.h"
#include "core/system_files.h"
#include "core/system_readers.h"
#include "tests/kernel/printing_notifier.h"
#include "ui/qt/configurator/configurator_window.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: configurator_click FOLDER\n");
    return 2;
  }
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  QApplication application(argc, argv);
  const auto host = stripe::MakeSystemHost();
  const auto files = stripe::MakeSystemFileSystem();
  stripe::testing::PrintingNotifier notifier;
  stripe::ThreadSleeper sleeper;
  stripe::ReaderLink link(*host, notifier);
  stripe::configurator::ConfiguratorWindow window(link, sleeper, notifier,
                                                  stripe::SettingsPlaces(*files, argv[1]));
  window.Controller().KeepRecords({host.get(), files.get(), stripe::SystemFleetPlaces()});
  window.show();
  window.findChild<QAction*>("Abrir1")->trigger();
  window.findChild<QPushButton*>("Button1")->click();
  return 0;
}
