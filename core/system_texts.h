#pragma once

// The programs' own words, shared by the windows and stripectl so that both say the same.
namespace stripe {

inline constexpr const char* kProgrammedText = "Programação OK";
inline constexpr const char* kSwipePrompt = "Passe o Cartão...";
inline constexpr const char* kProgrammingTrack2 = "Programando Trilha 2...";
inline constexpr const char* kProgrammingTracks12 = "Programando Trilha 1 e 2...";
// What the configurator's error box says of a modifier entry that is no whole number.
inline constexpr const char* kConversionErrorText = "Invalid variant type conversion.";

}  // namespace stripe
