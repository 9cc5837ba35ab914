#include "app/configurator_controller.h"

#include "app/switches.h"
#include "app/window_texts.h"
#include "core/key_names.h"
#include "core/program_reader.h"
#include "core/settings_file.h"
#include "core/system_texts.h"

namespace stripe {
namespace {

bool IsSlotPosition(int slot, int position) {
  return slot >= 1 && slot <= kSlotCount && position >= 1 && position <= kPositionsPerSlot;
}

}  // namespace

ConfiguratorController::ConfiguratorController(ConfiguratorView& view, ReaderLink& link,
                                               Sleeper& sleeper, Notifier& notifier,
                                               SettingsPlaces settingsPlaces)
    : view_(view),
      link_(link),
      sleeper_(sleeper),
      notifier_(notifier),
      settingsPlaces_(std::move(settingsPlaces)) {}

Keystroke ConfiguratorController::ReadKeystroke(int slot, int position) const {
  if (!IsSlotPosition(slot, position)) return {};
  Keystroke keystroke = KeystrokeFromName(view_.KeyText(slot, position));
  if (view_.CtrlTicked(slot, position)) keystroke.Modifiers |= kCtrl;
  return keystroke;
}

ReaderSettings ConfiguratorController::ReadSettings() const {
  ReaderSettings settings;
  settings.Slots.ForEach([this](int slot, int position, Keystroke& keystroke) {
    keystroke = ReadKeystroke(slot, position);
  });
  settings.EnableFlags = PackSwitches([this](int bit) { return view_.SwitchTicked(bit); });
  return settings;
}

void ConfiguratorController::SaveSettings(const std::filesystem::path& path) const {
  SaveSettingsFile(*settingsPlaces_.Files, path, ReadSettings());
}

void ConfiguratorController::LoadSettings(const std::filesystem::path& path) {
  // The whole file is read and checked first: a bad entry must not leave a half-loaded
  // window that could then be programmed or saved.
  const StoredSettings stored = LoadSettingsFile(*settingsPlaces_.Files, path);
  stored.Slots.ForEach([this](int slot, int position, const StoredKeystroke& entry) {
    view_.ShowKey(slot, position, entry.Name, entry.Ctrl);
  });
  ShowSwitches(stored.EnableFlags, [this](int bit, bool ticked) { view_.ShowSwitch(bit, ticked); });
  SettingsEdited();
}

void ConfiguratorController::Run(WindowCommand command) {
  switch (command) {
    case WindowCommand::Program:
      return Program();
    case WindowCommand::OpenSettings:
      return Open();
    case WindowCommand::SaveSettings:
      return Save();
    case WindowCommand::Exit:
      return Exit();
    case WindowCommand::ShowPreview:
      return ShowPreview();
    case WindowCommand::SettingsEdited:
      return SettingsEdited();
    default:
      return;
  }
}

void ConfiguratorController::ShowPreview() {
  PreviewController& preview = view_.ShowPreview();
  if (preview_ == &preview) {
    preview.Refresh();
    return;
  }
  preview_ = &preview;
  preview.Start();
}

void ConfiguratorController::SettingsEdited() {
  if (preview_) preview_->Refresh();
}

void ConfiguratorController::Program() {
  const ReaderSettings settings = ReadSettings();
  BusyScope busy(view_);
  ProgramReader(link_, sleeper_, settings, [&] {
    busy.Release();
    notifier_.ShowMessage(kProgrammedText);
  });
}

void ConfiguratorController::Save() {
  try {
    SaveSettings(SettingsPathToSave(kSettingsFileName, settingsPlaces_));
  } catch (const SettingsWriteError& error) {
    notifier_.ShowError(std::string(error.what()) + ".");
  }
}

void ConfiguratorController::Open() {
  OpenSettingsFile(kSettingsFileName, settingsPlaces_, notifier_,
                   [this](const std::filesystem::path& path) {
                     try {
                       LoadSettings(path);
                     } catch (const SettingsConversionError&) {
                       notifier_.ShowError(kConversionErrorText);
                     }
                   });
}

void ConfiguratorController::Exit() {
  view_.CloseWindow();
}

}  // namespace stripe
