#pragma once

#include <windows.h>

#include <string>
#include <vector>

// The configurator's key boxes as Win32 makes them: lists of the 111 key names that take a
// typed name too, their selection fields as high as the table draws them, and a tool tip
// that says a name too long for the box whole.
namespace stripe::win32 {

// The item height that makes a list's selection field `drawn` pixels high (a key box's, a
// choice box's): its height follows the item height by a margin that differs between systems.
LRESULT FitSelectionField(HWND box, long drawn);

// The key boxes of one window, which share their names, their field's height and their tips.
class KeyBoxes {
 public:
  explicit KeyBoxes(HWND window) : window_(window) {}
  KeyBoxes(const KeyBoxes&) = delete;
  KeyBoxes& operator=(const KeyBoxes&) = delete;

  // A key box made: its names, its selection field `drawn` pixels high, matched as typed.
  void Fill(HWND key, long drawn);
  // Its tool tip, which ShowWholeName fills.
  void AddNameTip(HWND key);
  // The key box's tool tip says its name as it now stands.
  void ShowWholeName(HWND key) const;
  // Drawn at another DPI: the field `drawn` pixels high again (the first box measured anew).
  void Refit(HWND key, long drawn, bool first);
  // The tool tips (none before a key box has one).
  HWND Tips() const { return tips_; }

 private:
  void FitField(HWND key, long drawn);

  HWND window_;
  LRESULT fieldItemHeight_ = -1;
  std::vector<std::wstring> names_;
  std::size_t nameCharacters_ = 0;
  HWND tips_ = nullptr;  // owned by the window
};

}  // namespace stripe::win32
