/*
 * Lists the named controls of both windows from their tables, leaving out unnamed captions; the
 * configurator's boxes go through ClientBox, while the tester's keep the Place of their row.
 */
#include "app/control_places.h"

#include "app/window_tables.h"

namespace stripe {

std::string PositionName(const char* prefix, int slot, int position) {
  // "Ccode", slot 1 and position 2 give "Ccode12". Nothing separates the numbers, so slot 11,
  // position 1 would share its name with slot 1, position 11.
  return prefix + std::to_string(slot) + std::to_string(position);
}

std::vector<ControlPlace> ConfiguratorPlaces() {
  const WindowTable& table = ConfiguratorWindowTable();
  std::vector<ControlPlace> places;
  for (const ControlRow& row : table.Controls) {
    if (!row.Name.empty()) places.push_back({row.Name, ClientBox(table, row)});
  }
  return places;
}

std::vector<ControlPlace> TesterPlaces() {
  std::vector<ControlPlace> places;
  for (const ControlRow& row : TesterWindowTable().Controls) {
    if (!row.Name.empty()) places.push_back({row.Name, row.Place});
  }
  return places;
}

}  // namespace stripe
