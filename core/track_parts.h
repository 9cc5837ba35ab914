#pragma once

#include <array>
#include <string>

// The words for what the reader is programmed with, and which is which, said once:
// - a slot is one programmable place, by its number: 1 to 3 are track 1's start, separator
//   and end, 4 to 6 track 2's, 7 and 8 the two tracks' error strings;
// - a part is a slot's role in its track (TrackPart): "Trilha 2, Início";
// - a sequence is a slot's keys, up to three keystrokes (KeySequence, core/reader_settings.h).
namespace stripe {

enum class TrackPart { Start, Separator, End, ErrorString };

inline constexpr int kSlotsPerTrack = 3;  // start, separator, end
inline constexpr int kFirstErrorSlot = 7;

int TrackOfSlot(int slot);
TrackPart PartOfSlot(int slot);
constexpr int SlotOf(int track, TrackPart part) {
  if (part == TrackPart::ErrorString) return kFirstErrorSlot + track - 1;
  return (track - 1) * kSlotsPerTrack + static_cast<int>(part) + 1;
}
// A track's slots in its parts' order (start, separator, end, error string), as the windows
// lay them out.
constexpr std::array<int, 4> SlotsOfTrack(int track) {
  return {SlotOf(track, TrackPart::Start), SlotOf(track, TrackPart::Separator),
          SlotOf(track, TrackPart::End), SlotOf(track, TrackPart::ErrorString)};
}

// The part a slot (1 to 8) holds, as the user knows it: "Trilha 2, Início".
std::string PartName(int slot);

}  // namespace stripe
