#include "core/report_pacer.h"

#include <thread>

namespace stripe {

void ReportPacer::WaitForNext() {
  const auto now = Clock::now();
  if (now > next_ + interval_) next_ = now;
  std::this_thread::sleep_until(next_);
  next_ += interval_;
}

}  // namespace stripe
