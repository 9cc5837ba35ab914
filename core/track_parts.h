#pragma once

#include <string>

// Which slot holds which part of which track, said once: slots 1 to 3 are track 1's start,
// separator and end, 4 to 6 track 2's, 7 and 8 the two tracks' error strings.
namespace stripe {

enum class TrackPart { Start, Separator, End, ErrorString };

int TrackOfSlot(int slot);
TrackPart PartOfSlot(int slot);
int SlotOf(int track, TrackPart part);

// The part a slot (1 to 8) holds, as the user knows it: "Trilha 2, Início".
std::string PartName(int slot);

}  // namespace stripe
