#pragma once

#include <windows.h>

#include <functional>

#include "app/keyboard_layouts.h"
#include "app/preview_controller.h"
#include "app/preview_view.h"
#include "ui/win32/shared/table_window.h"

namespace stripe::win32::configurator {

// The preview in plain Win32, built from its table: a window owned by the configurator, over
// it while the user edits the key boxes. Escape, Enter and "&Fechar" hide it.
class PreviewWindow final : public TableWindow, public PreviewView {
 public:
  PreviewWindow(KeyboardLayouts layouts, PreviewedSettings& settings, HWND owner,
                DpiAnswers dpi = SystemDpiAnswers());
  ~PreviewWindow() override;

  PreviewController& Controller() { return controller_; }
  bool Shown() const { return ::IsWindowVisible(Window()) != FALSE; }

  void ShowLayouts(const std::vector<std::string>& names, int chosen) override;
  int ChosenLayout() const override;
  int ChosenCard() const override;
  void ShowReceived(const std::string& text) override;
  void ShowAdvice(const std::string& line) override;
  void CloseWindow() override { ::ShowWindow(Window(), SW_HIDE); }

 private:
  void Run(WindowCommand command) override { controller_.Run(command); }
  void InputLanguageChanged() override { controller_.LayoutSwitched(); }

  PreviewController controller_;
};

}  // namespace stripe::win32::configurator
