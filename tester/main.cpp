#include "application.h"
#include "hidraw_host.h"
#include "message_box_notifier.h"
#include "settings_file.h"
#include "tester_window.h"

int main(int argc, char** argv) {
  stripe::HidrawHost host;
  stripe::gui::MessageBoxNotifier notifier;
  stripe::ThreadSleeper sleeper;
  stripe::ReaderLink link(host, notifier);
  return stripe::gui::RunApplication(argc, argv, [&]() -> std::unique_ptr<QWidget> {
    return std::make_unique<stripe::tester::TForm1>(link, sleeper, notifier,
                                                    stripe::ExecutableFolder());
  });
}
