/*
 * Makes child controls and finds them again by name. Add takes a control's ID from the table and
 * records its handle, so Find knows a name only after Add, while Id needs the table alone.
 */
#include "ui/win32/shared/named_controls.h"

#include "hosts/win32/wide_text.h"

namespace stripe::win32 {
namespace {
constexpr int kFirstControlId = 100;
}

int NamedControls::Id(const std::string& name) const {
  for (std::size_t i = 0; i < places_.size(); ++i) {
    // The third name in the table gets 100 + 2 = 102; of duplicate names the first counts.
    if (places_[i].Name == name) return kFirstControlId + static_cast<int>(i);
  }
  return 0;
}

HWND NamedControls::Find(const std::string& name) const {
  const auto found = controls_.find(name);
  return found == controls_.end() ? nullptr : found->second;
}

HWND NamedControls::Add(HWND parent, const std::string& name, const wchar_t* kind,
                        const std::string& text, DWORD style, const Box& box, HFONT font,
                        DWORD extendedStyle) {
  // A name the table lacks gets ID 0, yet its handle is still recorded for Find.
  const int id = name.empty() ? -1 : Id(name);
  HWND control = ::CreateWindowExW(
      extendedStyle, kind, Wide(text).c_str(), WS_CHILD | WS_VISIBLE | style, box.Left, box.Top,
      box.Width, box.Height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  if (!name.empty()) controls_[name] = control;
  return control;
}

HWND NamedControls::AddLabel(HWND parent, const std::string& text, int left, int top, HFONT font) {
  const std::wstring wide = Wide(text);
  HDC screen = ::GetDC(nullptr);
  // Text is measured in the font selected into the DC, so the label's own must go in first.
  HGDIOBJ previous = ::SelectObject(screen, font);
  SIZE size{};
  ::GetTextExtentPoint32W(screen, wide.c_str(), static_cast<int>(wide.size()), &size);
  ::SelectObject(screen, previous);
  ::ReleaseDC(nullptr, screen);
  return Add(parent, "", L"STATIC", text, SS_LEFT, {left, top, size.cx, size.cy}, font);
}

std::string WindowText(HWND window) {
  // One character more than the length, for the terminating null; the resize then cuts the text to
  // what was copied.
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

}  // namespace stripe::win32
