#include "app/control_places.h"

#include "app/configurator_layout.h"
#include "app/tester_layout.h"
#include "core/slot_grid.h"

namespace stripe {

std::string PositionName(const char* prefix, int slot, int position) {
  return prefix + std::to_string(slot) + std::to_string(position);
}

std::vector<ControlPlace> ConfiguratorPlaces() {
  namespace layout = configurator::layout;
  std::vector<ControlPlace> places{{"Image1", layout::kLogo}, {"Button1", layout::kProgramButton}};
  for (const LabelledBox& box : layout::kEnableBoxes) places.push_back({box.Name, box.Place});
  for (const layout::TrackFrame& frame : layout::kTrackFrames) {
    places.push_back({frame.Name, frame.Place});
    for (std::size_t row = 0; row < frame.Slots.size(); ++row) {
      const int slot = frame.Slots[row];
      for (int position = 1; position <= kPositionsPerSlot; ++position) {
        const std::size_t column = OneBasedIndex(position);
        places.push_back(
            {PositionName("Ccode", slot, position),
             {frame.KeyLeft[column], layout::kBoxTop[row], layout::kKeyWidth, layout::kKeyHeight}});
        places.push_back({PositionName("ctrl", slot, position),
                          {frame.CtrlLeft[column], layout::kBoxTop[row], layout::kCtrlWidth,
                           layout::kCtrlHeight}});
      }
    }
  }
  return places;
}

std::vector<ControlPlace> TesterPlaces() {
  namespace layout = tester::layout;
  std::vector<ControlPlace> places{
      {"GroupBox1", layout::kTestGroup},       {"Memo1", layout::kMemo},
      {"Button1", layout::kTrack2Button},      {"Button5", layout::kTracks12Button},
      {"Button2", layout::kPanelFileButton12}, {"Button4", layout::kPanelFileButton2},
      {"Label33", layout::kHiddenLabel},
  };
  for (const LabelledBox& box : layout::kEnableBoxes) places.push_back({box.Name, box.Place});
  for (const layout::PanelGroup& group : layout::kPanelGroups) {
    places.push_back({group.Name, group.Place});
    for (std::size_t row = 0; row < group.Slots.size(); ++row) {
      const int slot = group.Slots[row];
      for (int position = 1; position <= kPositionsPerSlot; ++position) {
        const int left = layout::kColumnLeft + (position - 1) * layout::kColumnWidth;
        const int top = layout::kRowTop + static_cast<int>(row) * layout::kRowHeight;
        const auto inCell = [&](const Box& box) {
          return Box{left + box.Left, top + box.Top, box.Width, box.Height};
        };
        places.push_back({PositionName("ctrl", slot, position), inCell(layout::kCtrlInCell)});
        places.push_back({PositionName("shift", slot, position), inCell(layout::kShiftInCell)});
        places.push_back({PositionName("code", slot, position), inCell(layout::kCodeInCell)});
      }
    }
  }
  return places;
}

}  // namespace stripe
