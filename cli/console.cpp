#include "console.h"

#include "reader_settings.h"

namespace stripe::cli {

void Console::Out(const std::string& line) {
  std::lock_guard lock(mutex_);
  ClearProgressLocked();
  out_ << line << '\n' << std::flush;
}

void Console::Err(const std::string& line) {
  std::lock_guard lock(mutex_);
  ClearProgressLocked();
  err_ << line << '\n' << std::flush;
}

void Console::Progress(const std::string& node, int slot) {
  std::lock_guard lock(mutex_);
  const std::string step = slot == kSwitchesSlot ? "switches" : "slot " + std::to_string(slot);
  if (!errIsTerminal_) {
    err_ << node << ": " << step << " sent\n" << std::flush;
    return;
  }
  progress_[node] = slot;
  std::string line;
  for (const auto& [name, done] : progress_) {
    if (!line.empty()) line += "  ";
    line += name + " " + std::to_string(done) + "/" + std::to_string(kSwitchesSlot);
  }
  // \r and erase-to-end-of-line redraw the one progress line in place.
  err_ << "\r" << line << "\x1b[K" << std::flush;
  progressShown_ = true;
}

void Console::EndProgress() {
  std::lock_guard lock(mutex_);
  ClearProgressLocked();
  progress_.clear();
}

void Console::ClearProgressLocked() {
  if (!progressShown_) return;
  err_ << "\r\x1b[K" << std::flush;
  progressShown_ = false;
}

}  // namespace stripe::cli
