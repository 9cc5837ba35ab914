#include "us_keyboard.h"

#include <gtest/gtest.h>

namespace stripe::tester {
namespace {

TEST(UsKeyboardTest, PhysicalKeysGiveUsCharacters) {
  struct Case {
    std::uint32_t Evdev;
    bool Shift;
    std::optional<char> Expected;
  };
  const Case cases[] = {
      {2, false, '1'},  {3, false, '2'},   {6, true, '%'},    {7, true, '^'},   {16, false, 'q'},
      {21, false, 'y'}, {44, true, 'Z'},   {30, false, 'a'},  {39, false, ';'}, {39, true, ':'},
      {13, false, '='}, {53, true, '?'},   {53, false, '/'},  {40, true, '"'},  {43, false, '\\'},
      {41, true, '~'},  {28, false, '\r'}, {96, false, '\r'}, {57, false, ' '}, {33, true, 'F'},
      {1, false, {}},   {42, false, {}},   {103, false, {}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UsCharacter(c.Evdev + 8, c.Shift), c.Expected) << c.Evdev << " " << c.Shift;
  }
  EXPECT_EQ(UsCharacter(0, false), std::nullopt);
  EXPECT_EQ(UsCharacter(5, false), std::nullopt);
}

}  // namespace
}  // namespace stripe::tester
