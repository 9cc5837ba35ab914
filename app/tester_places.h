#pragma once

#include <array>

#include "app/control_box.h"
#include "core/track_parts.h"

// Where the tester's controls stand, in pixels at 96 dpi, relative to their parent.
namespace stripe::tester::places {

inline constexpr int kClientWidth = 505;
inline constexpr int kClientHeight = 325;

inline constexpr Box kTestGroup{8, 8, 489, 309};
inline constexpr Box kMemo{9, 23, 465, 246};
inline constexpr Box kTrack2Button{159, 275, 75, 25};
inline constexpr Box kTracks12Button{254, 275, 75, 25};

// The settings panel that the test group box covers.
inline constexpr std::array<LabelledBox, 4> kEnableBoxes{{
    {"CheckBox1", "Habilita Trilha 1", {8, 8, 97, 17}},
    {"CheckBox2", "Habilita string de erro trilha 1", {8, 24, 169, 17}},
    {"CheckBox3", "Habilita Trilha 2", {8, 40, 97, 17}},
    {"CheckBox4", "Habilita string de erro trilha 2", {8, 56, 169, 17}},
}};

struct PanelGroup {
  const char* Name;
  const char* Caption;
  Box Place;
  std::array<int, 4> Slots;
};
inline constexpr std::array<PanelGroup, 2> kPanelGroups{{
    {"GroupBox2", "Trilha 1", {8, 80, 346, 79}, SlotsOfTrack(1)},
    {"GroupBox5", "Inicio Trilha 2", {360, 80, 121, 79}, SlotsOfTrack(2)},
}};
inline constexpr std::array<const char*, 4> kRowCaptions{
    "Inicio:", "Separador:", "Finalizador:", "String de erro:"};

// The grid inside a panel group, larger than the group itself.
inline constexpr int kRowTop = 16;
inline constexpr int kRowHeight = 56;
inline constexpr int kColumnLeft = 8;
inline constexpr int kColumnWidth = 112;
inline constexpr Box kCtrlInCell{0, 16, 49, 17};
inline constexpr Box kShiftInCell{0, 34, 49, 17};
inline constexpr Box kCodeLabelInCell{52, 16, 40, 13};
inline constexpr Box kCodeInCell{52, 30, 41, 21};

inline constexpr Box kPanelFileButton12{406, 128, 75, 25};
inline constexpr Box kPanelFileButton2{325, 128, 75, 25};
inline constexpr Box kHiddenLabel{329, 165, 80, 13};

}  // namespace stripe::tester::places
