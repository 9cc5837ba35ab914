#pragma once

#include <string>

#include "app/configurator_controller.h"
#include "app/window_tables.h"
#include "tests/fakes/fake_views.h"

namespace stripe::testing {

// What the user does in the configurator's boxes, as a kit tells its controller: the box
// shows it, and the controller hears of the edit of that row of the window's table.
class SettingsEdits {
 public:
  SettingsEdits(FakeConfiguratorView& view, ConfiguratorController& controller)
      : view_(view), controller_(controller) {}

  void Key(int slot, int position, const std::string& text) {
    view_.entries.At(slot, position).Text = text;
    controller_.Edited({Row("Ccode", slot, position), text});
  }
  void Ctrl(int slot, int position, bool ticked) {
    view_.entries.At(slot, position).Ctrl = ticked;
    controller_.Edited({Row("ctrl", slot, position), {}, ticked});
  }
  void Switch(int bit, bool ticked) {
    view_.ShowSwitch(bit, ticked);
    for (const ControlRow& row : ConfiguratorWindowTable().Controls) {
      if (row.Role == ControlRole::Switch && row.Position == bit) {
        controller_.Edited({row, {}, ticked});
      }
    }
  }

 private:
  static const ControlRow& Row(const std::string& prefix, int slot, int position) {
    const std::string name = prefix + std::to_string(slot) + std::to_string(position);
    return *FindControl(ConfiguratorWindowTable(), name);
  }

  FakeConfiguratorView& view_;
  ConfiguratorController& controller_;
};

}  // namespace stripe::testing
