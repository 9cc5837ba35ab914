#pragma once

#include <QMainWindow>

#include "app/configurator_controller.h"
#include "app/configurator_view.h"
#include "app/keyboard_layouts.h"
#include "core/notifier.h"
#include "core/reader_link.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "ui/qt/configurator/preview_window.h"
#include "ui/qt/shared/busy_cursor.h"
#include "ui/qt/shared/window_builder.h"

namespace stripe::configurator {

// The configurator's one window, drawn with Qt from its table: its controls show the
// controller's settings and tell it of the user's edits, and its commands are the
// controller's.
class ConfiguratorWindow : public QMainWindow, public ConfiguratorView {
  Q_OBJECT

 public:
  ConfiguratorWindow(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
                     SettingsPlaces settingsPlaces, KeyboardLayouts layouts = {},
                     QWidget* parent = nullptr);

  ConfiguratorController& Controller() { return controller_; }

  void ShowKey(int slot, int position, const std::string& name, bool ctrl) override;
  void ShowSwitch(int bit, bool ticked) override;
  void SetBusy(bool busy) override { busy_.Set(busy); }
  void CloseWindow() override { close(); }
  PreviewView& ShowPreview() override;
  // The preview's window, once the menu has opened it.
  PreviewWindow* Preview() const { return preview_; }

 private:
  ConfiguratorController controller_;
  qt::BusyCursorSwitch busy_;
  qt::BuiltControls controls_;
  // A child: goes with this window, after the controller, which owns the preview's logic.
  PreviewWindow* preview_ = nullptr;
};

}  // namespace stripe::configurator
