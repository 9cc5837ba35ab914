#include "core/program_reader.h"

#include <algorithm>

namespace stripe {
namespace {

constexpr std::uint8_t kReportId = 0;

Report Fit(std::array<std::uint8_t, kReportBytes> bytes, std::uint16_t reportLength) {
  Report report(reportLength, 0);
  std::copy_n(bytes.begin(), std::min<std::size_t>(reportLength, kReportBytes), report.begin());
  return report;
}

}  // namespace

Report BuildSlotReport(const KeySequence& sequence, int slot, std::uint16_t reportLength) {
  return Fit({kReportId, static_cast<std::uint8_t>(slot), sequence[0].Modifiers, sequence[0].Usage,
              sequence[1].Modifiers, sequence[1].Usage, sequence[2].Modifiers, sequence[2].Usage},
             reportLength);
}

Report BuildSwitchesReport(std::uint8_t enableFlags, std::uint16_t reportLength) {
  return Fit({kReportId, static_cast<std::uint8_t>(kSwitchesSlot), enableFlags, 0, 0, 0, 0, 0},
             reportLength);
}

bool ProgramReader(ReaderLink& link, Sleeper& sleeper, const ReaderSettings& settings,
                   const std::function<void()>& announceSuccess,
                   const std::function<void(int slot)>& reportSent) {
  if (!link.Open()) return false;
  const std::uint16_t length = link.OutputReportLength();
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    // Slots already sent are not undone when a later write fails.
    if (!link.WriteReport(BuildSlotReport(settings.Slot(slot), slot, length))) {
      link.Close();
      return false;
    }
    if (reportSent) reportSent(slot);
    // Slot 8 is followed by a pause as well, so the switches report does not come too soon; a full
    // run sleeps 8 x 100 ms.
    sleeper.Sleep(kSlotPause);
  }
  // A refused switches report leaves the reader half programmed; announcing success then
  // would tell the user the opposite.
  if (!link.WriteReport(BuildSwitchesReport(settings.EnableFlags, length))) {
    link.Close();
    return false;
  }
  if (reportSent) reportSent(kSwitchesSlot);
  // Both callbacks may be empty, and calling an empty std::function would throw.
  if (announceSuccess) announceSuccess();
  link.Close();
  return true;
}

}  // namespace stripe
