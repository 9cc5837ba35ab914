#pragma once

#include <windows.h>

#include <functional>

#include "app/configurator_controller.h"
#include "app/preview_view.h"
#include "ui/win32/shared/table_window.h"

namespace stripe::win32::configurator {

// The preview in plain Win32, built from its table: a window owned by the configurator, over
// it while the user edits the key boxes. Escape, Enter and "&Fechar" hide it.
class PreviewWindow final : public TableWindow, public PreviewView {
 public:
  // Its commands, and the user's switches of layout that Windows tells it, go to the
  // configurator's controller, which holds the preview's logic.
  PreviewWindow(ConfiguratorController& configurator, HWND owner,
                DpiAnswers dpi = SystemDpiAnswers());
  ~PreviewWindow() override;

  bool Shown() const { return ::IsWindowVisible(Window()) != FALSE; }

  void ShowLayouts(const std::vector<std::string>& names, int chosen) override;
  int ChosenLayout() const override;
  int ChosenCard() const override;
  void ShowReceived(const std::string& text) override;
  void ShowAdvice(const std::string& line) override;
  void CloseWindow() override { ::ShowWindow(Window(), SW_HIDE); }
  // Windows tells the window itself (WM_INPUTLANGCHANGE): no descriptor to follow.
  void FollowSwitches(int, std::function<void()>) override {}

 private:
  void Run(WindowCommand command) override { configurator_.RunPreview(command); }
  void InputLanguageChanged() override { configurator_.LayoutSwitched(); }

  ConfiguratorController& configurator_;
};

}  // namespace stripe::win32::configurator
