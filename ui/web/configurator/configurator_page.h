#pragma once

#include <memory>

#include "app/configurator_controller.h"
#include "app/configurator_view.h"
#include "ui/web/shared/page_controls.h"

namespace stripe::web {

// The preview's window in the page, from its table.
class PreviewPage final : public PreviewView {
 public:
  explicit PreviewPage(CommandHandler run);

  void ShowLayouts(const std::vector<std::string>& names, int chosen) override;
  int ChosenLayout() const override;
  int ChosenCard() const override;
  void ShowReceived(const std::string& text) override;
  void ShowAdvice(const std::string& line) override;
  void CloseWindow() override { window_.Show(false); }
  // A page is told of no layout switch: the browser gives it none.
  void FollowSwitches(int, std::function<void()>) override {}
  void Show() { window_.Show(true); }

 private:
  PageWindow window_;
};

// The configurator's window in the page, drawn from its table: its controls show the
// controller's settings and tell it of the user's edits, and its commands are the
// controller's, as in the desktop's kits.
class ConfiguratorPage final : public ConfiguratorView {
 public:
  // The window's commands go to `commands`, which brings each to the controller (the page's
  // composition puts the user's picked file around opening and saving).
  ConfiguratorPage(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
                   SettingsPlaces settingsPlaces, KeyboardLayouts layouts, CommandHandler commands);

  ConfiguratorController& Controller() { return controller_; }

  void ShowKey(int slot, int position, const std::string& name, bool ctrl) override;
  void ShowSwitch(int bit, bool ticked) override;
  void SetBusy(bool busy) override { window_.SetBusy(busy); }
  // A page cannot close its tab: the window goes, and the page says nothing more.
  void CloseWindow() override { window_.Show(false); }
  PreviewView& ShowPreview() override;

 private:
  ConfiguratorController controller_;
  PageWindow window_;
  std::unique_ptr<PreviewPage> preview_;
};

}  // namespace stripe::web
