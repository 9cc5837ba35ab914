// A layout of the catalogue by any of its names: the key that opens it, the name a file
// records, the name the list shows; in any case, as a user types it.
#include "core/layout_catalogue.h"

#include <gtest/gtest.h>

#include "core/layout_names.h"

namespace stripe {
namespace {

const LayoutCatalogue kCatalogue = {
    {"Português (Brasil)", "", "br", true},
    {"English (US)", "us", "us", false},
    {"English (US, intl., with dead keys)", "us(intl)", "us(intl)", false},
};

TEST(LayoutCatalogueTest, ALayoutAnswersToEachOfItsNames) {
  const struct {
    const char* Name;
    const LayoutEntry* Found;
  } cases[] = {
      {"br", &kCatalogue[0]}, {"Português (Brasil)", &kCatalogue[0]}, {"us", &kCatalogue[1]},
      {"US", &kCatalogue[1]}, {"english (us)", &kCatalogue[1]},       {"us(intl)", &kCatalogue[2]},
      {"", nullptr},  // the current layout's key opens it, but names it not
      {"de", nullptr},
  };
  for (const auto& c : cases) EXPECT_EQ(FindLayout(kCatalogue, c.Name), c.Found) << c.Name;
}

// Both systems offer the same layouts, in one order, Brazil's first; each once.
TEST(LayoutCatalogueTest, BothSystemsOfferTheSameLayoutsInOneOrder) {
  EXPECT_EQ(OfferedLayoutNames(), "br, us, us(intl), pt, latam, es, fr, de, gb");
  const auto offered = OfferedLayouts();
  ASSERT_FALSE(offered.empty());
  EXPECT_EQ(offered.front().Id, "00010416");
  EXPECT_EQ(offered.front().Windows, "Portuguese (Brazil ABNT2)");
  EXPECT_EQ(WindowsNameOf("00000416"), "Portuguese (Brazil ABNT)");
  EXPECT_EQ(WindowsNameOf("00000419"), std::nullopt);
}

}  // namespace
}  // namespace stripe
