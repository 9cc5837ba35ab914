#pragma once

#include <string>

#include "app/busy_view.h"
#include "app/preview_controller.h"

namespace stripe {

// What the configurator's controller needs of its window, whatever kit draws it: the key box
// and CTRL box of each slot position, and the four switch boxes.
class ConfiguratorView : public BusyView {
 public:
  // The key name exactly as the key box holds it, and whether its CTRL box is ticked.
  virtual std::string KeyText(int slot, int position) const = 0;
  virtual bool CtrlTicked(int slot, int position) const = 0;
  virtual void ShowKey(int slot, int position, const std::string& name, bool ctrl) = 0;
  // Switch `bit` (0 to 3), as the switches' byte numbers them.
  virtual bool SwitchTicked(int bit) const = 0;
  virtual void ShowSwitch(int bit, bool ticked) = 0;
  virtual void CloseWindow() = 0;
  // Opens the preview window (made the first time, then the same one) over this one, or
  // brings it forward; the controller of the preview it shows.
  virtual PreviewController& ShowPreview() = 0;
};

}  // namespace stripe
