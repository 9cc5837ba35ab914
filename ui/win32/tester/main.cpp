/*
 * Runs the tester window through the shared runner, whose result becomes the exit code.
 */
#include "ui/win32/shared/reader_program.h"
#include "ui/win32/tester/tester_window.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  return stripe::win32::RunReaderProgram<stripe::win32::tester::TesterWindow>(show);
}
