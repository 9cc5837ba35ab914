#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "app/configurator_view.h"
#include "app/preview_controller.h"
#include "app/previewed_settings.h"
#include "app/programming_records.h"
#include "app/window_table.h"
#include "core/notifier.h"
#include "core/reader_link.h"
#include "core/reader_settings.h"
#include "core/sequence_meaning.h"
#include "core/settings_location.h"
#include "core/settings_schema.h"
#include "core/sleeper.h"

namespace stripe {

// What the configurator's commands do. The controller holds the settings: the view shows
// them and tells of each edit the user makes; programming, saving and the preview read the
// settings held here, and loading or adapting them changes them here and in the view.
class ConfiguratorController final : public PreviewedSettings {
 public:
  // `layouts` are those the preview offers; they also open the layouts that the settings'
  // records name, so that a save keeps only the records that still hold.
  ConfiguratorController(ConfiguratorView& view, ReaderLink& link, Sleeper& sleeper,
                         Notifier& notifier, SettingsPlaces settingsPlaces,
                         KeyboardLayouts layouts = {});

  const ReaderSettings& Settings() const override { return settings_; }
  void ChangeSettings(const ReaderSettings& settings) override;
  std::vector<std::string> UnknownKeyNames() const override;
  // A key box, CTRL box or switch the user changed: a key box's text that is no key name is
  // no key, and its CTRL box still counts. A part edited means its keys from then on.
  void Edited(const ControlEdit& edit);

  void SaveSettingsTo(const std::filesystem::path& path) const;
  // Throws SettingsConversionError, with the settings and the view untouched, when an entry
  // is bad.
  void LoadSettingsFrom(const std::filesystem::path& path);

  // A button or menu item of the window.
  void Run(WindowCommand command);
  void Program();  // "&Programar"
  // Where "&Programar" records what it wrote to each reader, as every program here does; no
  // records are kept until this is given.
  void KeepRecords(RecordKeeping records) { records_ = std::move(records); }
  // "&Arquivo" > "&Salvar" and "A&brir": the settings file where the program keeps it.
  void SaveSettings();
  void OpenSettings();
  void Exit();  // "&Arquivo" > "Sai&r"
  // "&Exibir" > "&Prévia da leitura...": the preview window, started afresh the first time
  // and brought up to date when it is shown again.
  void ShowPreview();
  // The preview's logic, which follows the settings: made with the preview's window, owned
  // here and gone with this controller, so that no window must let go of it first. Null
  // until the window is shown.
  PreviewController* Preview() { return preview_.get(); }
  // A choice made or a button of the preview's window.
  void RunPreview(WindowCommand command);
  // The user switched the layout they type on (the system told a window): an open preview
  // follows.
  void LayoutSwitched();

 private:
  ConfiguratorView& view_;
  ReaderLink& link_;
  Sleeper& sleeper_;
  Notifier& notifier_;
  void SettingsChanged();

  SettingsPlaces settingsPlaces_;
  RecordKeeping records_;
  KeyboardLayouts layouts_;
  ReaderSettings settings_;
  SlotGrid<StoredKeystroke> shown_;  // each key box's text, of which settings_ keeps the key
  // Last, so that it goes first.
  std::unique_ptr<PreviewController> preview_;
};

}  // namespace stripe
