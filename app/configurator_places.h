/*
 * Holds the configurator window's geometry as compile-time constants. Each track frame gives the
 * left edges by column, and the arrays shared by both frames give the tops by row, so a control's
 * place pairs one of each.
 */
#pragma once

#include <array>

#include "app/control_box.h"
#include "core/track_parts.h"

// Where the configurator's controls stand, in pixels of the client area at 96 dpi.
namespace stripe::configurator::places {

inline constexpr int kClientWidth = 809;
inline constexpr int kClientHeight = 360;
inline constexpr int kWindowLeft = 189;
inline constexpr int kWindowTop = 201;

inline constexpr Box kLogo{0, 0, 209, 65};
inline constexpr Box kProgramButton{624, 8, 163, 57};

// In the order of their flag bits 1, 2, 4, 8.
inline constexpr std::array<LabelledBox, 4> kEnableBoxes{{
    {"CheckBox1", "Habilitar Trilha 1", {216, 16, 97, 17}},
    {"CheckBox2", "Habilitar String de erro Trilha 1", {216, 40, 169, 17}},
    {"CheckBox3", "Habilitar Trilha 2", {408, 16, 97, 17}},
    {"CheckBox4", "Habilitar String de erro Trilha 2", {408, 40, 169, 17}},
}};

// One frame per track; its four rows hold these slots, start sequence first.
struct TrackFrame {
  const char* Name;
  const char* Caption;
  Box Place;
  // The index here, not the slot number, also picks the row's caption and tops below.
  std::array<int, 4> Slots;
  std::array<int, 3> CtrlLeft;
  std::array<int, 3> KeyLeft;
  std::array<int, 3> CodeLabelLeft;
  int RowLabelLeft;
};

// The second frame repeats the first 400 pixels to the right (8 to 408, 24 to 424). The inner
// lefts are client coordinates too, so moving a frame means shifting them all.
inline constexpr std::array<TrackFrame, 2> kTrackFrames{{
    {"GroupBox1",
     "Trilha 1",
     {8, 72, 393, 281},
     SlotsOfTrack(1),
     {24, 152, 280},
     {72, 200, 328},
     {80, 208, 336},
     16},
    {"GroupBox2",
     "Trilha 2",
     {408, 72, 393, 281},
     SlotsOfTrack(2),
     {424, 552, 680},
     {472, 600, 728},
     {480, 608, 736},
     416},
}};

inline constexpr std::array<const char*, 4> kRowCaptions{
    "Inicio:", "Separador:", "Finalizador:", "String de erro:"};
// Rows are 64 pixels apart; within one, the code label stands 16 below the row label, and the
// boxes 16 below that: 96, 112, 128.
inline constexpr std::array<int, 4> kRowLabelTop{96, 160, 224, 288};
inline constexpr std::array<int, 4> kCodeLabelTop{112, 176, 240, 304};
inline constexpr std::array<int, 4> kBoxTop{128, 192, 256, 320};
// A CTRL box at 24 ends at 73, one pixel over the key box that starts at 72.
inline constexpr int kCtrlWidth = 49;
inline constexpr int kCtrlHeight = 17;
inline constexpr int kKeyWidth = 57;
inline constexpr int kKeyHeight = 21;

}  // namespace stripe::configurator::places
