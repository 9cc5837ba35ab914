#pragma once

#include <chrono>

namespace stripe {

// A reader's keyboard is polled once a millisecond, as a USB full-speed keyboard is: one
// report each.
inline constexpr std::chrono::microseconds kReaderReportInterval{1000};

// A device's pace: one report each interval, as a USB keyboard is polled, on a schedule kept
// from the first report of a burst, so that a late wake-up does not add up over a card; after
// a pause, the schedule starts anew.
class ReportPacer {
 public:
  explicit ReportPacer(std::chrono::microseconds interval) : interval_(interval) {}

  // Returns when the next report may go.
  void WaitForNext();

 private:
  using Clock = std::chrono::steady_clock;
  std::chrono::microseconds interval_;
  Clock::time_point next_ = Clock::now();
};

}  // namespace stripe
