#include "ui/qt/shared/reader_program.h"
#include "ui/qt/shared/whole_keys.h"
#include "ui/qt/tester/tester_window.h"

int main(int argc, char** argv) {
  stripe::qt::TakeKeysWhole();
  return stripe::qt::RunReaderProgram<stripe::tester::TesterWindow>(argc, argv);
}
