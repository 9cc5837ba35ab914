/*
 * Checks how uevent text is read: one key's value is picked out of KEY=value lines, and a HID_ID
 * value is split into vendor and product. Absent keys and malformed ids give nullopt.
 */
#include "hosts/linux/uevent.h"

#include <gtest/gtest.h>

namespace stripe {
namespace {

TEST(UeventTest, FindsKeysWhateverTheirPlaceAndBlanks) {
  const std::string text = "DRIVER=hid-generic\n  HID_ID = 0003:00001209:00000501 \r\nHID_NAME=x\n";
  EXPECT_EQ(UeventValue(text, "HID_ID"), "0003:00001209:00000501");
  EXPECT_EQ(UeventValue(text, "DRIVER"), "hid-generic");
  EXPECT_EQ(UeventValue(text, "HID_UNIQ"), std::nullopt);
  EXPECT_EQ(UeventValue("DEVNAME=hidraw3", "DEVNAME"), "hidraw3");
  EXPECT_EQ(UeventValue("", "DEVNAME"), std::nullopt);
}

TEST(UeventTest, ParsesHidIdInEitherCase) {
  struct Case {
    const char* Text;
    std::optional<HidIds> Expected;
  };
  // The last two of three hex fields count. Their width is free, so 501 equals 00000501, but a
  // vendor of 0x10000 is refused, not cut to 0.
  const Case cases[] = {
      {"0003:00001209:00000501", HidIds{0x1209, 0x0501}},
      {"0003:0000abcd:0000ef01", HidIds{0xABCD, 0xEF01}},
      {"0005:1209:501", HidIds{0x1209, 0x0501}},
      {"0003:00010000:00000501", std::nullopt},  // vendor beyond 16 bits
      {"0003:00001209", std::nullopt},
      {"0003:xyz:00000501", std::nullopt},
      {"0003::00000501", std::nullopt},
      {"", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseHidId(c.Text), c.Expected) << c.Text;
}

}  // namespace
}  // namespace stripe
