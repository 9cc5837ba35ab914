/*
 * Runs the reader program with TesterWindow, its result the exit code.
 */
#include "ui/qt/shared/reader_program.h"
#include "ui/qt/tester/tester_window.h"

int main(int argc, char** argv) {
  return stripe::qt::RunReaderProgram<stripe::tester::TesterWindow>(argc, argv);
}
