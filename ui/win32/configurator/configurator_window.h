#pragma once

#include <windows.h>

#include <array>
#include <cstdint>
#include <string>

#include "app/configurator_controller.h"
#include "app/configurator_view.h"
#include "core/notifier.h"
#include "core/reader_link.h"
#include "core/settings_location.h"
#include "core/sleeper.h"
#include "core/slot_grid.h"
#include "ui/win32/shared/check_boxes.h"
#include "ui/win32/shared/form_window.h"
#include "ui/win32/shared/named_controls.h"

namespace stripe::win32::configurator {

// Command identifiers of the menu "&Arquivo", far from the dialog's own (IDOK is 1, IDCANCEL
// 2, …, which the dialog navigation sends for Enter and Escape) and from the controls' IDs.
inline constexpr int kAbrirCommand = 40001;
inline constexpr int kSalvarCommand = 40002;
inline constexpr int kSairCommand = 40003;

// The configurator's window in plain Win32: its controls hold the settings, and its
// commands are the controller's. Every named control keeps its name as its identity: a
// control ID from the table of names.
class TForm1 final : public FormWindow, public ConfiguratorView {
 public:
  TForm1(ReaderLink& link, Sleeper& sleeper, Notifier& notifier, SettingsPlaces settingsPlaces);
  ~TForm1() override;

  // The control of that object name ("Ccode11", "Button1", …); null when there is none.
  HWND Control(const std::string& name) const { return controls_.Find(name); }
  int ControlId(const std::string& name) const { return controls_.Id(name); }
  ConfiguratorController& Controller() { return controller_; }

  std::string KeyText(int slot, int position) const override;
  bool CtrlTicked(int slot, int position) const override;
  void ShowKey(int slot, int position, const std::string& name, bool ctrl) override;
  std::uint8_t EnableFlags() const override;
  void ShowEnableFlags(unsigned flags) override;
  void SetBusy(bool busy) override;
  void CloseWindow() override;

 private:
  void Command(int id, int notification) override;
  HWND Add(const std::string& name, const wchar_t* kind, const std::string& text, DWORD style,
           int left, int top, int width, int height, HFONT font);
  void CreateMenuBar();
  void CreateControls();

  void Button1Click();  // "&Programar"
  void Abrir1Click();   // "&Arquivo" > "A&brir"
  void Salvar1Click();  // "&Arquivo" > "&Salvar"
  void sair1Click();    // "&Arquivo" > "Sai&r"

  HFONT dialogFont_ = nullptr;
  HFONT buttonFont_ = nullptr;
  HBITMAP logo_ = nullptr;
  NamedControls controls_;
  SlotGrid<HWND> keyBoxes_{};
  SlotGrid<HWND> ctrlBoxes_{};
  EnableBoxes enableBoxes_{};
  ConfiguratorController controller_;
};

}  // namespace stripe::win32::configurator
