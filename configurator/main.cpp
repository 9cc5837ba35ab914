/*
 * Runs TForm1 through RunReaderProgram, whose result becomes the exit code.
 */
#include "configurator_window.h"
#include "reader_program.h"

int main(int argc, char** argv) {
  return stripe::gui::RunReaderProgram<stripe::configurator::TForm1>(argc, argv);
}
