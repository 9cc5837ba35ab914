#pragma once

#include <QMainWindow>
#include <array>
#include <cstdint>
#include <filesystem>
#include <string>

#include "core/notifier.h"
#include "core/reader_link.h"
#include "core/reader_settings.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "ui/qt/shared/enable_boxes.h"

class QAction;
class QCheckBox;
class QComboBox;
class QPushButton;

namespace stripe::configurator {

inline constexpr const char* kSettingsFileName = "tarjex.ini";

// The configurator's one window. Its controls hold the settings; every command reads them
// afresh through ReadKeystroke and ReadEnableFlags, and loads fill them through
// ShowKeystroke and ShowEnableFlags.
class TForm1 : public QMainWindow {
  Q_OBJECT

 public:
  TForm1(ReaderLink& link, Sleeper& sleeper, Notifier& notifier, SettingsPlaces settingsPlaces,
         QWidget* parent = nullptr);

  Keystroke ReadKeystroke(int slot, int position) const;
  std::uint8_t ReadEnableFlags() const;
  void ShowKeystroke(int slot, int position, const QString& name, bool ctrl);
  void ShowEnableFlags(int flags);

  ReaderSettings ReadSettings() const;
  void SaveSettings(const std::string& path);
  void LoadSettings(const std::string& path);

 private slots:
  void Button1Click();  // "&Programar"
  void Salvar1Click();  // "&Arquivo" > "&Salvar"
  void Abrir1Click();   // "&Arquivo" > "A&brir"
  void sair1Click();    // "&Arquivo" > "Sai&r"

 private:
  void createMenu();
  void createLogo(QWidget* client);
  void createEnableBoxes(QWidget* client);
  void createProgramButton(QWidget* client);
  void createTrackFrame(QWidget* client, std::size_t frame);
  void setKeyboardOrder();

  QComboBox* KeyBox(int slot, int position) const;
  QCheckBox* CtrlBox(int slot, int position) const;

  ReaderLink& link_;
  Sleeper& sleeper_;
  Notifier& notifier_;
  SettingsPlaces settingsPlaces_;

  SlotGrid<QComboBox*> keyBoxes_{};
  SlotGrid<QCheckBox*> ctrlBoxes_{};
  gui::EnableBoxes enableBoxes_{};
  QPushButton* programButton_ = nullptr;
};

}  // namespace stripe::configurator
