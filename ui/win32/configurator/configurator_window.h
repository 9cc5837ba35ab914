#pragma once

#include <windows.h>

#include <memory>
#include <string>

#include "app/configurator_controller.h"
#include "app/configurator_view.h"
#include "app/keyboard_layouts.h"
#include "core/notifier.h"
#include "core/reader_link.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "ui/win32/configurator/preview_window.h"
#include "ui/win32/shared/table_window.h"

namespace stripe::win32::configurator {

// The configurator's window in plain Win32, built from its table: its controls show the
// controller's settings and tell it of the user's edits, and its commands are the
// controller's.
class ConfiguratorWindow final : public TableWindow, public ConfiguratorView {
 public:
  ConfiguratorWindow(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
                     SettingsPlaces settingsPlaces, KeyboardLayouts layouts = {},
                     DpiAnswers dpi = SystemDpiAnswers());
  ~ConfiguratorWindow() override;

  ConfiguratorController& Controller() { return controller_; }

  void ShowKey(int slot, int position, const std::string& name, bool ctrl) override;
  void ShowSwitch(int bit, bool ticked) override;
  void SetBusy(bool busy) override;
  void CloseWindow() override;
  PreviewView& ShowPreview() override;
  // The preview's window, once the menu has opened it.
  PreviewWindow* Preview() const { return preview_.get(); }

 private:
  void Run(WindowCommand command) override { controller_.Run(command); }
  void Edited(const ControlEdit& edit) override { controller_.Edited(edit); }
  // Switched while the configurator was in front: an open preview follows.
  void InputLanguageChanged() override { controller_.LayoutSwitched(); }

  ConfiguratorController controller_;
  std::unique_ptr<PreviewWindow> preview_;
};

}  // namespace stripe::win32::configurator
