/*
 * Converts slot numbers back to track and part, the inverse of SlotOf, and words them for the
 * user.
 */
#include "core/track_parts.h"

namespace stripe {
int TrackOfSlot(int slot) {
  if (slot >= kFirstErrorSlot) return slot - kFirstErrorSlot + 1;
  return slot <= kSlotsPerTrack ? 1 : 2;
}

TrackPart PartOfSlot(int slot) {
  if (slot >= kFirstErrorSlot) return TrackPart::ErrorString;
  // Slot 5 gives (5 - 1) % 3 = 1, Separator.
  return static_cast<TrackPart>((slot - 1) % kSlotsPerTrack);
}

std::string PartName(int slot) {
  // In the order of TrackPart, whose value is the index.
  static const char* const kParts[] = {"Início", "Separador", "Finalizador", "String de erro"};
  return "Trilha " + std::to_string(TrackOfSlot(slot)) + ", " +
         kParts[static_cast<int>(PartOfSlot(slot))];
}

}  // namespace stripe
