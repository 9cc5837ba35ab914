#include "core/system_layouts.h"
#include "ui/qt/shared/reader_program.h"
#include "ui/qt/shared/whole_keys.h"
#include "ui/qt/tester/tester_window.h"

int main(int argc, char** argv) {
  // Decided once, before the application is made: the compose table and the parts follow it.
  const stripe::DesktopSession session = stripe::CurrentDesktopSession();
  stripe::qt::TakeKeysWhole(session);
  return stripe::qt::RunReaderProgram<stripe::tester::TesterWindow>(argc, argv, session,
                                                                    stripe::kTesterDesktopFile);
}
