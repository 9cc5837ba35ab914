#pragma once

#include <thread>

namespace stripe::qt {

// Reads the system's font configuration on a second thread while the application connects
// to the display. Every window with text needs it before its first caption is measured, and
// reading it (the configuration files and the font caches) is about a third of a window's
// start; connecting to the display mostly waits for the display. Finish() before the first
// font is asked for: a second reader would not wait for this one but read it all again.
class FontConfigWarmUp {
 public:
  FontConfigWarmUp();
  ~FontConfigWarmUp();
  FontConfigWarmUp(const FontConfigWarmUp&) = delete;
  FontConfigWarmUp& operator=(const FontConfigWarmUp&) = delete;

  void Finish();

 private:
  std::thread reader_;
};

}  // namespace stripe::qt
