/*
 * Starts the program with the tester's window and returns its exit code.
 */
#include "gui/reader_program.h"
#include "tester/tester_window.h"

int main(int argc, char** argv) {
  return stripe::gui::RunReaderProgram<stripe::tester::TForm1>(argc, argv);
}
