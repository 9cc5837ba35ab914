/*
 * Hands the wait to emscripten_sleep, which works only in an Asyncify-style build.
 */
#include "hosts/web/page_sleeper.h"

#include <emscripten.h>

namespace stripe {

void PageSleeper::Sleep(std::chrono::milliseconds duration) {
  emscripten_sleep(static_cast<unsigned int>(duration.count()));
}

}  // namespace stripe
