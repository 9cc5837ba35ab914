// Where each control of both windows stands, as the windows were drawn; the window kits'
// tests then check their real controls against these tables.
#include "app/control_places.h"

#include <gtest/gtest.h>

#include <map>

namespace stripe {
namespace {

std::map<std::string, Box> ByName(const std::vector<ControlPlace>& places) {
  std::map<std::string, Box> named;
  for (const ControlPlace& place : places) {
    EXPECT_TRUE(named.emplace(place.Name, place.Place).second) << "twice: " << place.Name;
  }
  return named;
}

TEST(ControlPlacesTest, ConfiguratorControlsStandWhereTheyWereDrawn) {
  std::map<std::string, Box> expected{
      {"Image1", {0, 0, 209, 65}},       {"CheckBox1", {216, 16, 97, 17}},
      {"CheckBox2", {216, 40, 169, 17}}, {"CheckBox3", {408, 16, 97, 17}},
      {"CheckBox4", {408, 40, 169, 17}}, {"Button1", {624, 8, 163, 57}},
      {"GroupBox1", {8, 72, 393, 281}},  {"GroupBox2", {408, 72, 393, 281}},
  };
  // Per frame: the slots of its rows, and the lefts of the CTRL and key boxes by position.
  struct Frame {
    int Slots[4];
    int CtrlLeft[3], KeyLeft[3];
  };
  const Frame frames[] = {{{1, 2, 3, 7}, {24, 152, 280}, {72, 200, 328}},
                          {{4, 5, 6, 8}, {424, 552, 680}, {472, 600, 728}}};
  const int tops[] = {128, 192, 256, 320};
  for (const Frame& frame : frames) {
    for (int row = 0; row < 4; ++row) {
      for (int position = 1; position <= 3; ++position) {
        const int slot = frame.Slots[row];
        expected[PositionName("Ccode", slot, position)] = {frame.KeyLeft[position - 1], tops[row],
                                                           57, 21};
        expected[PositionName("ctrl", slot, position)] = {frame.CtrlLeft[position - 1], tops[row],
                                                          49, 17};
      }
    }
  }
  EXPECT_EQ(ByName(ConfiguratorPlaces()), expected);
}

TEST(ControlPlacesTest, TesterControlsStandWhereTheyWereDrawn) {
  const std::map<std::string, Box> described{
      {"GroupBox1", {8, 8, 489, 309}}, {"Memo1", {9, 23, 465, 246}},
      {"Button1", {159, 275, 75, 25}}, {"Button5", {254, 275, 75, 25}},
      {"GroupBox2", {8, 80, 346, 79}}, {"GroupBox5", {360, 80, 121, 79}},
      {"Button2", {406, 128, 75, 25}}, {"Button4", {325, 128, 75, 25}},
      {"Label33", {329, 165, 80, 13}},
  };
  const auto places = ByName(TesterPlaces());
  for (const auto& [name, box] : described) {
    ASSERT_TRUE(places.count(name)) << name;
    EXPECT_EQ(places.at(name), box) << name;
  }
  // The covered panel: four enable boxes down the window's left edge, and a CTRL box, a
  // SHIFT box and a code box for each of the 24 positions.
  for (int box = 1; box <= 4; ++box) {
    EXPECT_EQ(places.at("CheckBox" + std::to_string(box)).Left, 8) << box;
  }
  for (int slot = 1; slot <= 8; ++slot) {
    for (int position = 1; position <= 3; ++position) {
      for (const char* prefix : {"ctrl", "shift", "code"}) {
        EXPECT_TRUE(places.count(PositionName(prefix, slot, position)))
            << PositionName(prefix, slot, position);
      }
    }
  }
  EXPECT_EQ(places.size(), described.size() + 4 + 72);
}

}  // namespace
}  // namespace stripe
