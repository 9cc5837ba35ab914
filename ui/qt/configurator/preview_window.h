#pragma once

#include <QDialog>
#include <QSocketNotifier>
#include <functional>
#include <memory>

#include "app/keyboard_layouts.h"
#include "app/preview_controller.h"
#include "app/preview_view.h"
#include "ui/qt/shared/window_builder.h"

namespace stripe::configurator {

// The preview, drawn with Qt from its table: a dialog that stays over the configurator while
// the user edits the key boxes. Escape and "&Fechar" close it. The user's switches of layout,
// where the system tells them, reach the controller while it is open.
class PreviewWindow : public QDialog, public PreviewView {
  Q_OBJECT

 public:
  PreviewWindow(KeyboardLayouts layouts, PreviewedSettings& settings, QWidget* parent);

  PreviewController& Controller() { return controller_; }

  void ShowLayouts(const std::vector<std::string>& names, int chosen) override;
  int ChosenLayout() const override;
  int ChosenCard() const override;
  void ShowReceived(const std::string& text) override;
  void ShowAdvice(const std::string& line) override;
  void CloseWindow() override { QDialog::reject(); }

  // Escape, as the preview's table says.
  void reject() override;

 private:
  PreviewController controller_;
  qt::BuiltControls controls_;
};

}  // namespace stripe::configurator
