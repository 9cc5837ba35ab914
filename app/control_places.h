#pragma once

#include <string>
#include <vector>

#include "app/control_box.h"

namespace stripe {

// A named control and where it stands.
struct ControlPlace {
  std::string Name;
  Box Place;
};

// Every named control of the configurator, in client-area coordinates (the track frames'
// children too), from its layout table.
std::vector<ControlPlace> ConfiguratorPlaces();
// Every named control of the tester, within its parent, from its layout table.
std::vector<ControlPlace> TesterPlaces();

// The object name of a key-sequence control: its prefix, slot digit and position digit.
std::string PositionName(const char* prefix, int slot, int position);

}  // namespace stripe
