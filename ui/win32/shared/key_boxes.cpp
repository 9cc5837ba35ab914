#include "ui/win32/shared/key_boxes.h"

#include <commctrl.h>

#include "core/key_names.h"
#include "hosts/win32/wide_text.h"
#include "ui/win32/shared/exact_case_list.h"
#include "ui/win32/shared/reader_memo.h"

namespace stripe::win32 {
namespace {

// The line a key box is typed into, which the mouse rests on.
HWND FieldOf(HWND key) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  return ::GetComboBoxInfo(key, &info) && info.hwndItem ? info.hwndItem : key;
}

// The tool of the key box's field, its text only to be filled in.
TTTOOLINFOW NameTool(HWND window, HWND key) {
  TTTOOLINFOW tool{};
  // The version 5 controls' size: the version 6 ones take it too.
  tool.cbSize = TTTOOLINFOW_V2_SIZE;
  tool.uFlags = TTF_IDISHWND | TTF_SUBCLASS;
  tool.hwnd = window;
  tool.uId = reinterpret_cast<UINT_PTR>(FieldOf(key));
  return tool;
}

}  // namespace

LRESULT FitSelectionField(HWND box, long drawn) {
  // The item height is set, the field measured, and the setting corrected by what the field
  // is off.
  LRESULT itemHeight = ::SendMessageW(box, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
  for (int pass = 0; pass < 3; ++pass) {
    ::SendMessageW(box, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), itemHeight);
    RECT field{};
    ::GetWindowRect(box, &field);
    const long off = drawn - (field.bottom - field.top);
    if (off == 0) break;
    itemHeight += off;
  }
  return itemHeight;
}

void KeyBoxes::Fill(HWND key, long drawn) {
  // The names made wide once, for all the key boxes, with the storage they take.
  if (names_.empty()) {
    for (const std::string& name : KeyNames()) {
      names_.push_back(Wide(name));
      nameCharacters_ += names_.back().size() + 1;
    }
  }
  ::SendMessageW(key, CB_INITSTORAGE, names_.size(),
                 static_cast<LPARAM>(nameCharacters_ * sizeof(wchar_t)));
  for (const std::wstring& name : names_) {
    ::SendMessageW(key, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
  }
  FitField(key, drawn);
  FindExactCaseInList(key);
}

void KeyBoxes::AddNameTip(HWND key) {
  if (!tips_) {
    INITCOMMONCONTROLSEX classes{sizeof classes, ICC_WIN95_CLASSES};
    ::InitCommonControlsEx(&classes);
    tips_ = ::CreateWindowExW(WS_EX_TOPMOST, TOOLTIPS_CLASSW, nullptr,
                              WS_POPUP | TTS_NOPREFIX | TTS_ALWAYSTIP, CW_USEDEFAULT, CW_USEDEFAULT,
                              CW_USEDEFAULT, CW_USEDEFAULT, window_, nullptr,
                              ::GetModuleHandleW(nullptr), nullptr);
  }
  TTTOOLINFOW tool = NameTool(window_, key);
  wchar_t nothing[] = L"";
  tool.lpszText = nothing;
  ::SendMessageW(tips_, TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
}

void KeyBoxes::ShowWholeName(HWND key) const {
  if (!tips_) return;
  TTTOOLINFOW tool = NameTool(window_, key);
  std::wstring name = Wide(WindowText(key));
  tool.lpszText = name.data();
  ::SendMessageW(tips_, TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
}

void KeyBoxes::Refit(HWND key, long drawn, bool first) {
  if (first) fieldItemHeight_ = -1;
  FitField(key, drawn);
}

void KeyBoxes::FitField(HWND key, long drawn) {
  // The key boxes are alike: the first one's setting serves them all.
  if (fieldItemHeight_ < 0) {
    fieldItemHeight_ = FitSelectionField(key, drawn);
  } else {
    ::SendMessageW(key, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldItemHeight_);
  }
}

}  // namespace stripe::win32
