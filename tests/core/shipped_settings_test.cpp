// The panel files that the Windows installer puts beside the tester hold the two tests'
// presets, as a save of each preset writes them.
#include <gtest/gtest.h>

#include "core/presets.h"
#include "core/settings_file.h"
#include "tests/fakes/temp_dir.h"

namespace stripe {
namespace {

TEST(ShippedSettingsTest, PanelFilesHoldTheTestPresets) {
  struct Case {
    const char* File;
    const ReaderSettings& Preset;
    const char* ErrorString;  // slots 7 and 8, position 1
    std::uint8_t EnableFlags;
  };
  for (const Case& c : {Case{"tarjex12.ini", Tracks12Preset, "F", 15},
                        Case{"tarjex2.ini", Track2Preset, "f", 12}}) {
    const std::string bytes =
        testing::ReadFile(std::filesystem::path(STRIPE_SOURCE_DIR) / "packaging/settings" / c.File);
    EXPECT_EQ(bytes, UpdatedSettingsFile("", c.Preset)) << c.File;
    const StoredSettings stored = ParseSettingsFile(bytes);
    EXPECT_EQ(stored.EnableFlags, c.EnableFlags) << c.File;
    EXPECT_EQ(stored.At(1, 1), (StoredKeystroke{"%", false, true})) << c.File;
    EXPECT_EQ(stored.At(3, 2).Name, "RETURN") << c.File;
    EXPECT_EQ(stored.At(4, 1).Name, ";") << c.File;
    EXPECT_EQ(stored.At(7, 1).Name, c.ErrorString) << c.File;
    EXPECT_EQ(stored.At(8, 1).Name, c.ErrorString) << c.File;
  }
}

}  // namespace
}  // namespace stripe
