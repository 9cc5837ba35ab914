#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/configurator_view.h"
#include "app/tester_view.h"
#include "core/memo_lines.h"
#include "core/slot_grid.h"

namespace stripe::testing {

// A configurator window without a kit: its boxes as plain fields, and a log of what the
// controller did to it beyond them.
class FakeConfiguratorView final : public ConfiguratorView {
 public:
  struct Entry {
    std::string Text;
    bool Ctrl = false;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  std::string KeyText(int slot, int position) const override {
    return entries.At(slot, position).Text;
  }
  bool CtrlTicked(int slot, int position) const override { return entries.At(slot, position).Ctrl; }
  void ShowKey(int slot, int position, const std::string& name, bool ctrl) override {
    entries.At(slot, position) = {name, ctrl};
  }
  std::uint8_t EnableFlags() const override { return flags; }
  void ShowEnableFlags(unsigned shown) override { flags = static_cast<std::uint8_t>(shown); }
  void SetBusy(bool busy) override { log.push_back(busy ? "busy" : "idle"); }
  void CloseWindow() override { log.push_back("closed"); }

  SlotGrid<Entry> entries{};
  std::uint8_t flags = 0;
  std::vector<std::string> log;
};

// A tester window without a kit: the memo as text, typed into as the reader types (the
// check sees each character first, a disabled memo takes nothing), and the panel as fields.
class FakeTesterView final : public TesterView, public SwipeMemo {
 public:
  SwipeMemo& Memo() override { return *this; }
  void ClearMemo() override {
    text.clear();
    enabled = true;
    log.push_back("cleared");
  }
  void FocusMemo() override { log.push_back("focus"); }
  void ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) override {
    panel.At(slot, position) = entry;
  }
  void ShowPanelEnableFlags(unsigned shown) override { panelFlags = shown; }
  void SetBusy(bool busy) override { log.push_back(busy ? "busy" : "idle"); }

  std::string LastLine() const override { return stripe::LastLine(text); }
  void AppendLine(const std::string& line) override { text += LineInsertion(text, line); }
  void Disable() override { enabled = false; }

  // Types a line and Enter into the memo, each key through `keyPress` first.
  template <typename KeyPress>
  void Type(const std::string& line, KeyPress keyPress) {
    for (const char key : line + '\r') {
      if (!enabled) return;
      keyPress(key);
      if (!enabled) return;
      text += key == '\r' ? '\n' : key;
    }
  }

  std::string text;
  bool enabled = false;
  SlotGrid<StoredKeystroke> panel{};
  unsigned panelFlags = 0;
  std::vector<std::string> log;
};

}  // namespace stripe::testing
