/*
 * Program entry: runs the shared reader program with the configurator's window as its main window.
 */
#include "ui/win32/configurator/configurator_window.h"
#include "ui/win32/shared/reader_program.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  return stripe::win32::RunReaderProgram<stripe::win32::configurator::ConfiguratorWindow>(show);
}
