// What may name a layout, in a settings file's records and on stripectl's command line: the
// names of both systems, never a path.
#include "core/layout_names.h"

#include <gtest/gtest.h>

#include <string>

namespace stripe {
namespace {

TEST(LayoutNamesTest, ANameIsANameNeverAPath) {
  const struct {
    std::string Name;
    bool Is;
  } cases[] = {
      {"br", true},
      {"us(intl)", true},
      {"br(nativo)", true},
      {"de(T3)", true},
      {"Portuguese (Brazil ABNT2)", true},
      {"United States-International", true},
      {"00010416", true},
      {"en-US F001", true},
      {"../../../../tmp/x", false},
      {"br/../../x", false},
      {"..", false},
      {"br(../x)", false},
      {"C:\\layouts\\br", false},
      {"/dev/stdin", false},
      {"br\nlayout=us", false},
      {"português", false},
      {"", false},
      {std::string(65, 'a'), false},
  };
  for (const auto& c : cases) EXPECT_EQ(IsLayoutName(c.Name), c.Is) << c.Name;
}

}  // namespace
}  // namespace stripe
