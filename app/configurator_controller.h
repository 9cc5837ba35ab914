#pragma once

#include <filesystem>
#include <string>

#include "app/configurator_view.h"
#include "app/preview_controller.h"
#include "app/window_table.h"
#include "core/notifier.h"
#include "core/reader_link.h"
#include "core/reader_settings.h"
#include "core/settings_location.h"
#include "core/sleeper.h"

namespace stripe {

// What the configurator's commands do. The window holds the settings; each command reads
// them afresh from the view, and loads fill the view.
class ConfiguratorController {
 public:
  ConfiguratorController(ConfiguratorView& view, ReaderLink& link, Sleeper& sleeper,
                         Notifier& notifier, SettingsPlaces settingsPlaces);

  Keystroke ReadKeystroke(int slot, int position) const;
  ReaderSettings ReadSettings() const;
  void SaveSettings(const std::filesystem::path& path) const;
  // Throws SettingsConversionError, with the view untouched, when an entry is bad.
  void LoadSettings(const std::filesystem::path& path);

  // A button or menu item of the window.
  void Run(WindowCommand command);
  void Program();  // "&Programar"
  void Save();     // "&Arquivo" > "&Salvar"
  void Open();     // "&Arquivo" > "A&brir"
  void Exit();     // "&Arquivo" > "Sai&r"
  // "&Exibir" > "&Prévia da leitura...": the preview window, started afresh the first time
  // and brought up to date when it is shown again.
  void ShowPreview();
  // A key box, CTRL box or switch changed: an open preview follows.
  void SettingsEdited();
  // The preview that follows the settings; null (as a window going down sets it) for none.
  void FollowWithPreview(PreviewController* preview) { preview_ = preview; }

 private:
  ConfiguratorView& view_;
  ReaderLink& link_;
  Sleeper& sleeper_;
  Notifier& notifier_;
  SettingsPlaces settingsPlaces_;
  PreviewController* preview_ = nullptr;
};

}  // namespace stripe
