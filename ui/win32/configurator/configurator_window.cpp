#include "ui/win32/configurator/configurator_window.h"

#include <algorithm>
#include <vector>

#include "app/configurator_layout.h"
#include "app/control_places.h"
#include "app/window_texts.h"
#include "core/key_names.h"
#include "hosts/win32/wide_text.h"
#include "ui/win32/shared/busy_window.h"
#include "ui/win32/shared/check_boxes.h"
#include "ui/win32/shared/exact_case_list.h"
#include "ui/win32/shared/fonts.h"
#include "ui/win32/shared/named_controls.h"

namespace stripe::win32::configurator {
namespace {

namespace layout = stripe::configurator::layout;

constexpr const wchar_t* kWindowClass = L"TForm1";
constexpr DWORD kWindowStyle =
    WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX;
// The key boxes' selection field is as high as the layout draws it; the list below it is
// as long as this.
constexpr int kDroppedListHeight = 200;
constexpr int kLogoBitmap = 2;  // in logo.rc

}  // namespace

TForm1::TForm1(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
               SettingsPlaces settingsPlaces)
    : controls_(ConfiguratorPlaces()),
      controller_(*this, link, sleeper, notifier, std::move(settingsPlaces)) {
  dialogFont_ = DialogFont();
  // The one control in another font: "&Programar", large, in Arial 20 pixels high, the
  // window's main action.
  buttonFont_ = FontOfHeight(L"Arial", 20);

  CreateForm(kWindowClass, kConfiguratorTitle, kWindowStyle, true, layout::kClientWidth,
             layout::kClientHeight, POINT{layout::kWindowLeft, layout::kWindowTop});
  CreateMenuBar();
  CreateControls();
}

TForm1::~TForm1() {
  DestroyForm();
  ::DeleteObject(dialogFont_);
  ::DeleteObject(buttonFont_);
  if (logo_) ::DeleteObject(logo_);
}

HWND TForm1::Add(const std::string& name, const wchar_t* kind, const std::string& text, DWORD style,
                 int left, int top, int width, int height, HFONT font) {
  return controls_.Add(Window(), name, kind, text, style, {left, top, width, height}, font);
}

void TForm1::CreateMenuBar() {
  HMENU bar = ::CreateMenu();
  HMENU file = ::CreatePopupMenu();
  ::AppendMenuW(file, MF_STRING, kAbrirCommand, L"A&brir");
  ::AppendMenuW(file, MF_STRING, kSalvarCommand, L"&Salvar");
  ::AppendMenuW(file, MF_SEPARATOR, 0, nullptr);
  ::AppendMenuW(file, MF_STRING, kSairCommand, L"Sai&r");
  ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(file), L"&Arquivo");
  ::SetMenu(Window(), bar);
}

void TForm1::CreateControls() {
  // Made in the keyboard's order: the key boxes row by row, track 1 first, then the
  // switches, then the button; the frames and labels first, beneath them all.
  for (const auto& frame : layout::kTrackFrames) {
    Add(frame.Name, L"BUTTON", frame.Caption, BS_GROUPBOX, frame.Place.Left, frame.Place.Top,
        frame.Place.Width, frame.Place.Height, dialogFont_);
  }
  const auto addLabel = [&](const char* text, int left, int top) {
    controls_.AddLabel(Window(), text, left, top, dialogFont_);
  };
  for (const auto& frame : layout::kTrackFrames) {
    for (std::size_t row = 0; row < frame.Slots.size(); ++row) {
      addLabel(layout::kRowCaptions[row], frame.RowLabelLeft, layout::kRowLabelTop[row]);
      for (std::size_t column = 0; column < frame.CodeLabelLeft.size(); ++column) {
        addLabel("Código:", frame.CodeLabelLeft[column], layout::kCodeLabelTop[row]);
      }
    }
  }

  std::vector<std::wstring> names;
  std::size_t characters = 0;
  for (const std::string& name : KeyNames()) {
    names.push_back(Wide(name));
    characters += names.back().size() + 1;
  }
  LRESULT fieldItemHeight = -1;
  for (const auto& frame : layout::kTrackFrames) {
    for (std::size_t row = 0; row < frame.Slots.size(); ++row) {
      const int slot = frame.Slots[row];
      for (int position = 1; position <= kPositionsPerSlot; ++position) {
        const auto column = OneBasedIndex(position);
        HWND key = Add(PositionName("Ccode", slot, position), L"COMBOBOX", "",
                       CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL | WS_TABSTOP,
                       frame.KeyLeft[column], layout::kBoxTop[row], layout::kKeyWidth,
                       layout::kKeyHeight + kDroppedListHeight, dialogFont_);
        ::SendMessageW(key, CB_INITSTORAGE, names.size(),
                       static_cast<LPARAM>(characters * sizeof(wchar_t)));
        for (const std::wstring& name : names) {
          ::SendMessageW(key, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.c_str()));
        }
        // The selection field as high as drawn. Its height follows the item height by a
        // margin that differs between systems: on the first box the item height is set, the
        // field measured, and the setting corrected by what the field is off; the other
        // boxes take the corrected setting.
        if (fieldItemHeight < 0) {
          fieldItemHeight = ::SendMessageW(key, CB_GETITEMHEIGHT, static_cast<WPARAM>(-1), 0);
          for (int pass = 0; pass < 3; ++pass) {
            ::SendMessageW(key, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldItemHeight);
            RECT field{};
            ::GetWindowRect(key, &field);
            const long off = layout::kKeyHeight - (field.bottom - field.top);
            if (off == 0) break;
            fieldItemHeight += off;
          }
        } else {
          ::SendMessageW(key, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), fieldItemHeight);
        }
        FindExactCaseInList(key);
        keyBoxes_.At(slot, position) = key;
      }
    }
  }
  for (const auto& frame : layout::kTrackFrames) {
    for (std::size_t row = 0; row < frame.Slots.size(); ++row) {
      const int slot = frame.Slots[row];
      for (int position = 1; position <= kPositionsPerSlot; ++position) {
        const auto column = OneBasedIndex(position);
        // Reached with the mouse, not with Tab.
        ctrlBoxes_.At(slot, position) =
            Add(PositionName("ctrl", slot, position), L"BUTTON", "CTRL", BS_AUTOCHECKBOX,
                frame.CtrlLeft[column], layout::kBoxTop[row], layout::kCtrlWidth,
                layout::kCtrlHeight, dialogFont_);
      }
    }
  }
  for (std::size_t i = 0; i < layout::kEnableBoxes.size(); ++i) {
    const auto& box = layout::kEnableBoxes[i];
    enableBoxes_[i] =
        Add(box.Name, L"BUTTON", box.Caption, BS_AUTOCHECKBOX | WS_TABSTOP, box.Place.Left,
            box.Place.Top, box.Place.Width, box.Place.Height, dialogFont_);
  }
  Add("Button1", L"BUTTON", "&Programar", BS_PUSHBUTTON | WS_TABSTOP, layout::kProgramButton.Left,
      layout::kProgramButton.Top, layout::kProgramButton.Width, layout::kProgramButton.Height,
      buttonFont_);
  HWND logo = Add("Image1", L"STATIC", "", SS_BITMAP | SS_CENTERIMAGE, layout::kLogo.Left,
                  layout::kLogo.Top, layout::kLogo.Width, layout::kLogo.Height, dialogFont_);
  // The program's own resource; a window built into another program (a test) has none.
  if (HANDLE picture = ::LoadImageW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kLogoBitmap),
                                    IMAGE_BITMAP, 0, 0, LR_DEFAULTCOLOR)) {
    ::SendMessageW(logo, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
    logo_ = static_cast<HBITMAP>(picture);
  }
}

void TForm1::Command(int id, int notification) {
  if (id == kAbrirCommand) {
    Abrir1Click();
  } else if (id == kSalvarCommand) {
    Salvar1Click();
  } else if (id == kSairCommand) {
    sair1Click();
  } else if (id == ControlId("Button1") && notification == BN_CLICKED) {
    Button1Click();
  }
}

void TForm1::Button1Click() {
  controller_.Program();
}
void TForm1::Abrir1Click() {
  controller_.Open();
}
void TForm1::Salvar1Click() {
  controller_.Save();
}
void TForm1::sair1Click() {
  controller_.Exit();
}

std::string TForm1::KeyText(int slot, int position) const {
  return WindowText(keyBoxes_.At(slot, position));
}

bool TForm1::CtrlTicked(int slot, int position) const {
  return IsTicked(ctrlBoxes_.At(slot, position));
}

void TForm1::ShowKey(int slot, int position, const std::string& name, bool ctrl) {
  SetTicked(ctrlBoxes_.At(slot, position), ctrl);
  HWND key = keyBoxes_.At(slot, position);
  // The entry of exactly that name (the list's own search ignores case), or none.
  const auto& names = KeyNames();
  const auto found = std::find(names.begin(), names.end(), name);
  const WPARAM index =
      found == names.end() ? static_cast<WPARAM>(-1) : static_cast<WPARAM>(found - names.begin());
  ::SendMessageW(key, CB_SETCURSEL, index, 0);
  ::SetWindowTextW(key, Wide(name).c_str());
}

std::uint8_t TForm1::EnableFlags() const {
  return ReadEnableBoxes(enableBoxes_);
}

void TForm1::ShowEnableFlags(unsigned flags) {
  ShowEnableBoxes(enableBoxes_, flags);
}

void TForm1::SetBusy(bool busy) {
  ShowBusy(Window(), busy);
}

void TForm1::CloseWindow() {
  Close();
}

}  // namespace stripe::win32::configurator
