#pragma once

#include <QMainWindow>
#include <cstdint>
#include <optional>
#include <string>

#include "app/configurator_controller.h"
#include "app/configurator_view.h"
#include "core/notifier.h"
#include "core/reader_link.h"
#include "core/reader_settings.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "ui/qt/shared/busy_cursor.h"
#include "ui/qt/shared/enable_boxes.h"

class QAction;
class QCheckBox;
class QComboBox;
class QPushButton;
class QStringListModel;
class QCompleter;

namespace stripe::configurator {

class CaptionLabels;

// The configurator's one window, drawn with Qt: its controls hold the settings, and its
// commands are the controller's.
class TForm1 : public QMainWindow, public ConfiguratorView {
  Q_OBJECT

 public:
  TForm1(ReaderLink& link, Sleeper& sleeper, Notifier& notifier, SettingsPlaces settingsPlaces,
         QWidget* parent = nullptr);

  Keystroke ReadKeystroke(int slot, int position) const;
  std::uint8_t ReadEnableFlags() const { return EnableFlags(); }
  ConfiguratorController& Controller() { return controller_; }

  std::string KeyText(int slot, int position) const override;
  bool CtrlTicked(int slot, int position) const override;
  void ShowKey(int slot, int position, const std::string& name, bool ctrl) override;
  std::uint8_t EnableFlags() const override;
  void ShowEnableFlags(unsigned flags) override;
  void SetBusy(bool busy) override { busy_.Set(busy); }
  void CloseWindow() override { close(); }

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
  void createTrackFrame(QWidget* client, std::size_t frame, CaptionLabels& captions);
  void setKeyboardOrder();

  QComboBox* KeyBox(int slot, int position) const;
  QCheckBox* CtrlBox(int slot, int position) const;

  ConfiguratorController controller_;
  gui::BusyCursorSwitch busy_;

  SlotGrid<QComboBox*> keyBoxes_{};
  SlotGrid<QCheckBox*> ctrlBoxes_{};
  gui::EnableBoxes enableBoxes_{};
  QPushButton* programButton_ = nullptr;
  QStringListModel* keyNames_ = nullptr;
  QCompleter* noCompletion_ = nullptr;
};

}  // namespace stripe::configurator
