#pragma once

#include "core/reader_settings.h"

namespace stripe {

// What the test buttons program: the card's tracks framed so that each line the reader
// types is the expected track text ("%...?" and ";...?"), closed by Enter; the error string
// is "f" for the track-2 test and "F" for the two-track test.
extern const ReaderSettings Track2Preset;
extern const ReaderSettings Tracks12Preset;

}  // namespace stripe
