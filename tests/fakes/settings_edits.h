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
    controller_.Edited({Row(ControlRole::Key, slot, position), text});
  }
  void Ctrl(int slot, int position, bool ticked) {
    view_.entries.At(slot, position).Ctrl = ticked;
    controller_.Edited({Row(ControlRole::Ctrl, slot, position), {}, ticked});
  }
  void Switch(int bit, bool ticked) {
    view_.ShowSwitch(bit, ticked);
    controller_.Edited({Row(ControlRole::Switch, 0, bit), {}, ticked});
  }

 private:
  static const ControlRow& Row(ControlRole role, int slot, int position) {
    const WindowTable& table = ConfiguratorWindowTable();
    return table.Controls.at(RowOfRole(table, role, slot, position));
  }

  FakeConfiguratorView& view_;
  ConfiguratorController& controller_;
};

}  // namespace stripe::testing
