/*
 * Starts FcInit on a thread and joins it once.
 */
#include "ui/qt/shared/font_warm_up.h"

#include <fontconfig/fontconfig.h>

namespace stripe::qt {

FontConfigWarmUp::FontConfigWarmUp() : reader_([] { FcInit(); }) {}

FontConfigWarmUp::~FontConfigWarmUp() {
  // A std::thread destroyed while still joinable terminates the program.
  Finish();
}

void FontConfigWarmUp::Finish() {
  if (reader_.joinable()) reader_.join();
}

}  // namespace stripe::qt
