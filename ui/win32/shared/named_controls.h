#pragma once

#include <windows.h>

#include <map>
#include <string>
#include <vector>

#include "app/control_places.h"
#include "app/layout_box.h"

namespace stripe::win32 {

// A window's controls by object name: each named control's ID comes from its place in the
// window's table of names, so that the name stays the control's identity.
class NamedControls {
 public:
  explicit NamedControls(std::vector<ControlPlace> places) : places_(std::move(places)) {}

  // The control ID of that object name; 0 when the table has none.
  int Id(const std::string& name) const;
  // The control of that object name; null when there is none.
  HWND Find(const std::string& name) const;

  // A child control of `parent`, shown, in `font`; an empty name makes an unnamed one.
  HWND Add(HWND parent, const std::string& name, const wchar_t* kind, const std::string& text,
           DWORD style, const Box& box, HFONT font, DWORD extendedStyle = 0);
  // An unnamed label at that place, as large as its text in `font`.
  HWND AddLabel(HWND parent, const std::string& text, int left, int top, HFONT font);

 private:
  std::vector<ControlPlace> places_;
  std::map<std::string, HWND> controls_;
};

// The text of a window or control.
std::string WindowText(HWND window);

}  // namespace stripe::win32
