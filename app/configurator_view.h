#pragma once

#include <string>

#include "app/busy_view.h"
#include "app/preview_view.h"

namespace stripe {

// What the configurator's controller needs of its window, whatever kit draws it: the key box
// and CTRL box of each slot position, and the four switch boxes, to show the settings in. The
// window tells the controller of each edit the user makes (ConfiguratorController::Edited),
// never of the changes made here.
class ConfiguratorView : public BusyView {
 public:
  // The key box shows the text (picked in its list when it is a key name); the CTRL box the
  // tick.
  virtual void ShowKey(int slot, int position, const std::string& name, bool ctrl) = 0;
  // Switch `bit` (0 to 3), as the switches' byte numbers them.
  virtual void ShowSwitch(int bit, bool ticked) = 0;
  virtual void CloseWindow() = 0;
  // Opens the preview window (made the first time, then the same one, for as long as this
  // window lives) over this one, or brings it forward. Its commands go to the controller's
  // RunPreview.
  virtual PreviewView& ShowPreview() = 0;
};

}  // namespace stripe
