#include "ui/qt/configurator/configurator_window.h"
#include "ui/qt/shared/reader_program.h"

int main(int argc, char** argv) {
  return stripe::gui::RunReaderProgram<stripe::configurator::ConfiguratorWindow>(argc, argv);
}
