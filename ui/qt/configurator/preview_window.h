#pragma once

#include <QDialog>
#include <QSocketNotifier>
#include <functional>
#include <memory>

#include "app/preview_view.h"
#include "app/window_table.h"
#include "ui/qt/shared/window_builder.h"

namespace stripe::configurator {

// The preview, drawn with Qt from its table: a dialog that stays over the configurator while
// the user edits the key boxes. Escape and "&Fechar" close it. The user's switches of layout,
// where the system tells them, reach the preview's logic while it is open.
class PreviewWindow : public QDialog, public PreviewView {
  Q_OBJECT

 public:
  // Its commands go to `run`.
  PreviewWindow(std::function<void(WindowCommand)> run, QWidget* parent);

  void ShowLayouts(const std::vector<std::string>& names, int chosen) override;
  int ChosenLayout() const override;
  int ChosenCard() const override;
  void ShowReceived(const std::string& text) override;
  void ShowAdvice(const std::string& line) override;
  void CloseWindow() override { QDialog::reject(); }
  void FollowSwitches(int descriptor, std::function<void()> ready) override;

  // Escape, as the preview's table says.
  void reject() override;

 private:
  std::function<void(WindowCommand)> run_;
  qt::BuiltControls controls_;
};

}  // namespace stripe::configurator
