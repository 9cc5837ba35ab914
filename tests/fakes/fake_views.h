#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "app/configurator_view.h"
#include "app/memo_key.h"
#include "app/preview_view.h"
#include "app/tester_view.h"
#include "core/memo_lines.h"
#include "core/slot_grid.h"

namespace stripe::testing {

// A preview window without a kit: what it shows, as fields.
class FakePreviewView final : public PreviewView {
 public:
  void ShowLayouts(const std::vector<std::string>& names, int chosen) override {
    layouts = names;
    layout = chosen;
  }
  int ChosenLayout() const override { return layout; }
  int ChosenCard() const override { return card; }
  void ShowReceived(const std::string& text) override { received = text; }
  void ShowAdvice(const std::string& line) override { advice = line; }
  void CloseWindow() override { closed = true; }
  void FollowSwitches(int descriptor, std::function<void()> ready) override {
    switchesDescriptor = descriptor;
    switchesReady = std::move(ready);
  }

  std::vector<std::string> layouts;
  int layout = -1;
  int card = 0;
  std::string received;
  std::string advice;
  bool closed = false;
  int switchesDescriptor = -1;
  std::function<void()> switchesReady;
};

// A configurator window without a kit: its boxes as plain fields, and a log of what the
// controller did to it beyond them.
class FakeConfiguratorView final : public ConfiguratorView {
 public:
  struct Entry {
    std::string Text;
    bool Ctrl = false;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  void ShowKey(int slot, int position, const std::string& name, bool ctrl) override {
    entries.At(slot, position) = {name, ctrl};
  }
  void ShowSwitch(int bit, bool ticked) override {
    flags = static_cast<std::uint8_t>(ticked ? flags | (1u << bit) : flags & ~(1u << bit));
  }
  void SetBusy(bool busy) override { log.push_back(busy ? "busy" : "idle"); }
  void CloseWindow() override { log.push_back("closed"); }
  // The preview's window, which the controller's preview shows into.
  PreviewView& ShowPreview() override {
    log.push_back("preview shown");
    return preview;
  }

  SlotGrid<Entry> entries{};
  std::uint8_t flags = 0;
  FakePreviewView preview;
  std::vector<std::string> log;
};

// A tester window without a kit: the memo as text, and the panel as fields.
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
  void InsertTyped(char32_t character) override {
    if (character == U'\r') {
      text += '\n';
    } else if (character < 0x80) {
      text += static_cast<char>(character);
    } else {  // two bytes of UTF-8 are all a test types
      text += static_cast<char>(0xC0 | (character >> 6));
      text += static_cast<char>(0x80 | (character & 0x3F));
    }
  }
  void ShowPanelSwitch(int bit, bool ticked) override {
    panelFlags = ticked ? panelFlags | (1u << bit) : panelFlags & ~(1u << bit);
  }
  void SetBusy(bool busy) override { log.push_back(busy ? "busy" : "idle"); }

  std::string LastLine() const override { return stripe::LastLine(text); }
  void AppendLine(const std::string& line) override { text += LineInsertion(text, line); }
  void Disable() override { enabled = false; }

  // Types a line and Enter into the memo as the reader types them, while the memo is
  // enabled, as a window would.
  template <typename Controller>
  void Type(const std::string& line, Controller& controller) {
    for (const char key : line + '\r') {
      if (!enabled) return;
      controller.KeyTyped(MemoKey{.UsCharacter = key});
    }
  }

  std::string text;
  bool enabled = false;
  SlotGrid<StoredKeystroke> panel{};
  unsigned panelFlags = 0;
  std::vector<std::string> log;
};

// The preview's window without a kit: its two choices and what it shows.

}  // namespace stripe::testing
