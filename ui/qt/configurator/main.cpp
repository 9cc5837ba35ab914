/*
 * Starts the Qt configurator by handing its window class, desktop session and desktop file to
 * RunReaderProgram.
 */
#include "core/system_layouts.h"
#include "ui/qt/configurator/configurator_window.h"
#include "ui/qt/shared/reader_program.h"

int main(int argc, char** argv) {
  return stripe::qt::RunReaderProgram<stripe::configurator::ConfiguratorWindow>(
      argc, argv, stripe::CurrentDesktopSession(), stripe::kConfiguratorDesktopFile);
}
