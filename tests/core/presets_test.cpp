#include "core/presets.h"

#include <gtest/gtest.h>

#include "core/key_names.h"
#include "core/swipe_check.h"
#include "tests/fakes/expected_lines.h"

namespace stripe {
namespace {

// The expected track texts are what the presets make the reader type around a card's data:
// the start key first, the end key last, then Enter, which closes the line.
TEST(PresetsTest, ExpectedTracksAreFramedByThePresetsKeys) {
  for (const ReaderSettings* preset : {&Track2Preset, &Tracks12Preset}) {
    const std::string track1 = kExpectedTrack1;
    const std::string track2 = kExpectedTrack2;
    EXPECT_EQ(NameFromKeystroke(preset->At(1, 1)), track1.substr(0, 1));
    EXPECT_EQ(NameFromKeystroke(preset->At(3, 1)), track1.substr(track1.size() - 1));
    EXPECT_EQ(NameFromKeystroke(preset->At(4, 1)), track2.substr(0, 1));
    EXPECT_EQ(NameFromKeystroke(preset->At(6, 1)), track2.substr(track2.size() - 1));
    EXPECT_EQ(NameFromKeystroke(preset->At(3, 2)), "RETURN");
    EXPECT_EQ(NameFromKeystroke(preset->At(6, 2)), "RETURN");
    // The error string never passes for a track.
    EXPECT_NE(NameFromKeystroke(preset->At(8, 1)), track2);
  }
}

}  // namespace
}  // namespace stripe
