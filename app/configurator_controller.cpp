#include "app/configurator_controller.h"

#include "app/switches.h"
#include "app/window_records.h"
#include "app/window_texts.h"
#include "core/key_names.h"
#include "core/path_text.h"
#include "core/portuguese.h"
#include "core/program_reader.h"
#include "core/settings_file.h"
#include "core/system_texts.h"
#include "core/unknown_key_names.h"

namespace stripe {
ConfiguratorController::ConfiguratorController(ConfiguratorView& view, ReaderLink& link,
                                               Sleeper& sleeper, Notifier& notifier,
                                               SettingsPlaces settingsPlaces,
                                               KeyboardLayouts layouts)
    : view_(view),
      link_(link),
      sleeper_(sleeper),
      notifier_(notifier),
      settingsPlaces_(std::move(settingsPlaces)),
      layouts_(std::move(layouts)) {}

void ConfiguratorController::ChangeSettings(const ReaderSettings& settings) {
  // Only the boxes whose keys change: a box that holds a text that is no key name keeps it.
  settings.Slots.ForEach([this](int slot, int position, const Keystroke& key) {
    if (key == settings_.At(slot, position)) return;
    shown_.At(slot, position).Name = NameFromKeystroke(key);
    view_.ShowKey(slot, position, NameFromKeystroke(key), (key.Modifiers & kCtrl) != 0);
  });
  ShowSwitches(settings.EnableFlags,
               [this](int bit, bool ticked) { view_.ShowSwitch(bit, ticked); });
  settings_ = settings;
  SettingsChanged();
}

std::vector<std::string> ConfiguratorController::UnknownKeyNames() const {
  return stripe::UnknownKeyNames(shown_, Portuguese);
}

void ConfiguratorController::Edited(const ControlEdit& edit) {
  const ControlRow& row = edit.Row;
  switch (row.Role) {
    case ControlRole::Key: {
      Keystroke& key = settings_.At(row.Slot, row.Position);
      const std::uint8_t ctrl = key.Modifiers & kCtrl;
      key = KeystrokeFromName(edit.Text);
      key.Modifiers |= ctrl;
      shown_.At(row.Slot, row.Position).Name = edit.Text;
      settings_.Records[OneBasedIndex(row.Slot)].reset();
      break;
    }
    case ControlRole::Ctrl: {
      Keystroke& key = settings_.At(row.Slot, row.Position);
      key.Modifiers =
          static_cast<std::uint8_t>(edit.Ticked ? key.Modifiers | kCtrl : key.Modifiers & ~kCtrl);
      settings_.Records[OneBasedIndex(row.Slot)].reset();
      break;
    }
    case ControlRole::Switch: {
      const unsigned bit = 1u << row.Position;
      settings_.EnableFlags = static_cast<std::uint8_t>(edit.Ticked ? settings_.EnableFlags | bit
                                                                    : settings_.EnableFlags & ~bit);
      break;
    }
    default:
      return;
  }
  SettingsChanged();
}

void ConfiguratorController::SaveSettingsTo(const std::filesystem::path& path) const {
  // A record the keys no longer follow (the file was edited elsewhere) is not written again.
  const ReaderSettings saved =
      layouts_.Open ? WithRecordsThatHold(settings_, MeaningsOf(settings_, layouts_.Open))
                    : settings_;
  SaveSettingsFile(*settingsPlaces_.Files, path, saved);
}

void ConfiguratorController::LoadSettingsFrom(const std::filesystem::path& path) {
  // The whole file is read and checked first: a bad entry must not leave half-loaded
  // settings that could then be programmed or saved.
  bool holdsSettings = false;
  const StoredSettings stored = LoadSettingsFile(*settingsPlaces_.Files, path, holdsSettings);
  settings_ = ToReaderSettings(stored);
  shown_ = stored.Slots;
  // The boxes show each entry as the file has it, even a text that is no key name.
  stored.Slots.ForEach([this](int slot, int position, const StoredKeystroke& entry) {
    view_.ShowKey(slot, position, entry.Name, entry.Ctrl);
  });
  ShowSwitches(stored.EnableFlags, [this](int bit, bool ticked) { view_.ShowSwitch(bit, ticked); });
  SettingsChanged();
  // Loaded as the defaults, as the window has always read such a file; but said, for it is
  // most likely not the file that was meant, and "&Programar" would send those defaults.
  if (!holdsSettings) notifier_.ShowMessage(NoSettingsMessage(ShownPath(path), Portuguese));
}

void ConfiguratorController::Run(WindowCommand command) {
  switch (command) {
    case WindowCommand::Program:
      return Program();
    case WindowCommand::OpenSettings:
      return OpenSettings();
    case WindowCommand::SaveSettings:
      return SaveSettings();
    case WindowCommand::Exit:
      return Exit();
    case WindowCommand::ShowPreview:
      return ShowPreview();
    default:
      return;
  }
}

void ConfiguratorController::ShowPreview() {
  PreviewView& window = view_.ShowPreview();
  if (preview_) {
    preview_->Refresh();
    return;
  }
  preview_ = std::make_unique<PreviewController>(window, layouts_, *this);
  preview_->Start();
}

void ConfiguratorController::RunPreview(WindowCommand command) {
  if (preview_) preview_->Run(command);
}

void ConfiguratorController::LayoutSwitched() {
  if (preview_) preview_->LayoutSwitched();
}

void ConfiguratorController::SettingsChanged() {
  if (preview_) preview_->Refresh();
}

void ConfiguratorController::Program() {
  // A copy: the user may edit the boxes while the reports go out.
  const ReaderSettings settings = settings_;
  BusyScope busy(view_);
  const bool programmed = ProgramReader(link_, sleeper_, settings, [&] {
    busy.Release();
    notifier_.ShowMessage(kProgrammedText);
  });
  RecordWindowProgramming(records_, link_, settings, kSettingsFileName, "stripeprog", programmed);
}

void ConfiguratorController::SaveSettings() {
  try {
    SaveSettingsTo(SettingsPathToSave(kSettingsFileName, settingsPlaces_));
  } catch (const SettingsWriteError& error) {
    notifier_.ShowError(std::string(error.what()) + ".");
  }
}

void ConfiguratorController::OpenSettings() {
  WithSettingsFile(kSettingsFileName, settingsPlaces_, notifier_,
                   [this](const std::filesystem::path& path) {
                     try {
                       LoadSettingsFrom(path);
                     } catch (const SettingsConversionError&) {
                       notifier_.ShowError(kConversionErrorText);
                     }
                   });
}

void ConfiguratorController::Exit() {
  view_.CloseWindow();
}

}  // namespace stripe
