#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <vector>

#include "core/reader_link.h"
#include "core/reader_settings.h"
#include "core/sleeper.h"

namespace stripe {

// How long the reader needs after each slot report.
inline constexpr std::chrono::milliseconds kSlotPause{100};

using Report = std::vector<std::uint8_t>;
// What a report says: its ID, the slot and the three positions' modifier and usage. A reader
// whose reports are shorter takes them cut (as the windows send them).
inline constexpr std::size_t kReportBytes = 8;

// Report ID 0, the slot number, then modifier and usage of positions 1 to 3; zero-filled to
// reportLength (and cut to it when that is shorter than 8).
Report BuildSlotReport(const KeySequence& sequence, int slot, std::uint16_t reportLength);
// Report ID 0, slot byte 9, the enable flags; zero-filled to reportLength.
Report BuildSwitchesReport(std::uint8_t enableFlags, std::uint16_t reportLength);

// Sends the settings to the reader: slots 1 to 8 with a pause after each, then the
// switches; announces success while the link is still open. Any failed write ends the run
// with the link closed and nothing announced; the link has shown why.
// `reportSent` hears of each report that went out (slot 1 to 9), for a progress display.
bool ProgramReader(ReaderLink& link, Sleeper& sleeper, const ReaderSettings& settings,
                   const std::function<void()>& announceSuccess,
                   const std::function<void(int slot)>& reportSent = {});

}  // namespace stripe
