#pragma once

#include "app/tester_controller.h"
#include "app/tester_view.h"
#include "ui/web/shared/page_controls.h"

namespace stripe::web {

// The tester's memo in the page: what the reader types is read by each key's place
// (KeyboardEvent.code, its US place whatever the layout) and handed to the controller, which
// says what the memo shows.
class PageMemo final : public SwipeMemo {
 public:
  explicit PageMemo(emscripten::val memo) : memo_(std::move(memo)) {}
  std::string LastLine() const override;
  void AppendLine(const std::string& line) override;
  void Disable() override { memo_.set("disabled", true); }

 private:
  emscripten::val memo_;
};

// The tester's window in the page, drawn from its table, as the desktop's kits draw it.
class TesterPage final : public TesterView {
 public:
  TesterPage(ReaderLink& link, Sleeper& sleeper, Notifier& notifier, SettingsPlaces settingsPlaces);

  TesterController& Controller() { return controller_; }

  SwipeMemo& Memo() override { return memo_; }
  void ClearMemo() override;
  void FocusMemo() override;
  void InsertTyped(char32_t character) override;
  void ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) override;
  void ShowPanelSwitch(int bit, bool ticked) override;
  void SetBusy(bool busy) override { window_.SetBusy(busy); }

 private:
  TesterController controller_;
  PageWindow window_;
  PageMemo memo_;
};

}  // namespace stripe::web
