#include "ui/win32/tester/tester_window.h"

#include "app/test_plan.h"
#include "app/tester_layout.h"
#include "app/window_texts.h"
#include "core/system_texts.h"
#include "hosts/win32/wide_text.h"
#include "ui/win32/shared/busy_window.h"
#include "ui/win32/shared/check_boxes.h"
#include "ui/win32/shared/fonts.h"

namespace stripe::win32::tester {
namespace {

namespace layout = stripe::tester::layout;

constexpr const wchar_t* kWindowClass = L"TForm1";
// The layer that holds the covered panel: see CreatePanel.
constexpr const wchar_t* kPanelLayerClass = L"StripePanelLayer";
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW;
constexpr int kCodeLimit = 2;

Box Offset(const Box& box, int left, int top) {
  return {box.Left + left, box.Top + top, box.Width, box.Height};
}

}  // namespace

TForm1::TForm1(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
               SettingsPlaces settingsPlaces)
    : controls_(TesterPlaces()),
      controller_(*this, link, sleeper, notifier, std::move(settingsPlaces)) {
  RegisterFormClass(kPanelLayerClass);
  dialogFont_ = DialogFont();
  CreateForm(kWindowClass, kTesterTitle, kWindowStyle, false, layout::kClientWidth,
             layout::kClientHeight, std::nullopt);
  // In the order of the Tab key: the panel, the test group, the panel's buttons.
  CreatePanel();
  CreateTestGroup();
  CreatePanelButtons();
}

TForm1::~TForm1() {
  DestroyForm();
  ::DeleteObject(dialogFont_);
}

// Win32 stacks sibling controls in the order of the Tab key, and the Tab key reaches the
// panel before the test group, which must nonetheless cover it. The panel stands on a layer
// of its own, above the test group, cut away wherever the test group lies: still there,
// enabled and reached by Tab, but never seen or clicked.
void TForm1::CreatePanel() {
  HWND layer = ::CreateWindowExW(WS_EX_CONTROLPARENT, kPanelLayerClass, L"", WS_CHILD | WS_VISIBLE,
                                 0, 0, layout::kClientWidth, layout::kClientHeight, Window(),
                                 nullptr, ::GetModuleHandleW(nullptr), nullptr);
  HRGN visible = ::CreateRectRgn(0, 0, layout::kClientWidth, layout::kClientHeight);
  const Box& group = layout::kTestGroup;
  HRGN covered =
      ::CreateRectRgn(group.Left, group.Top, group.Left + group.Width, group.Top + group.Height);
  ::CombineRgn(visible, visible, covered, RGN_DIFF);
  ::DeleteObject(covered);
  ::SetWindowRgn(layer, visible, FALSE);  // the layer owns the region from here

  for (std::size_t index = 0; index < layout::kPanelGroups.size(); ++index) {
    CreatePanelGroup(layer, index);
  }
  for (std::size_t i = 0; i < layout::kEnableBoxes.size(); ++i) {
    const auto& box = layout::kEnableBoxes[i];
    enableBoxes_[i] = controls_.Add(layer, box.Name, L"BUTTON", box.Caption,
                                    BS_AUTOCHECKBOX | WS_TABSTOP, box.Place, dialogFont_);
  }
}

void TForm1::CreatePanelGroup(HWND layer, std::size_t groupIndex) {
  const layout::PanelGroup& entry = layout::kPanelGroups[groupIndex];
  HWND group = controls_.Add(layer, entry.Name, L"BUTTON", entry.Caption, BS_GROUPBOX, entry.Place,
                             dialogFont_, WS_EX_CONTROLPARENT);
  for (std::size_t row = 0; row < entry.Slots.size(); ++row) {
    const int slot = entry.Slots[row];
    const int rowTop = layout::kRowTop + static_cast<int>(row) * layout::kRowHeight;
    controls_.AddLabel(group, layout::kRowCaptions[row], layout::kColumnLeft, rowTop, dialogFont_);
    for (int position = 1; position <= kPositionsPerSlot; ++position) {
      const int cellLeft = layout::kColumnLeft + (position - 1) * layout::kColumnWidth;
      ctrlBoxes_.At(slot, position) = controls_.Add(
          group, PositionName("ctrl", slot, position), L"BUTTON", "CTRL",
          BS_AUTOCHECKBOX | WS_TABSTOP, Offset(layout::kCtrlInCell, cellLeft, rowTop), dialogFont_);
      shiftBoxes_.At(slot, position) =
          controls_.Add(group, PositionName("shift", slot, position), L"BUTTON", "SHIFT",
                        BS_AUTOCHECKBOX | WS_TABSTOP,
                        Offset(layout::kShiftInCell, cellLeft, rowTop), dialogFont_);
      const Box label = Offset(layout::kCodeLabelInCell, cellLeft, rowTop);
      controls_.AddLabel(group, "Código:", label.Left, label.Top, dialogFont_);
      HWND code = controls_.Add(
          group, PositionName("code", slot, position), L"EDIT", "0", ES_AUTOHSCROLL | WS_TABSTOP,
          Offset(layout::kCodeInCell, cellLeft, rowTop), dialogFont_, WS_EX_CLIENTEDGE);
      // Typing stops at two characters; a longer name loaded from a file still shows whole.
      ::SendMessageW(code, EM_LIMITTEXT, kCodeLimit, 0);
      codeBoxes_.At(slot, position) = code;
    }
  }
}

void TForm1::CreateTestGroup() {
  HWND group = controls_.Add(Window(), "GroupBox1", L"BUTTON", "Teste do Leitor Magnético USB ",
                             BS_GROUPBOX | WS_CLIPCHILDREN, layout::kTestGroup, dialogFont_,
                             WS_EX_CONTROLPARENT);
  // The group box covers the panel: it paints its whole face, takes the clicks on it, and
  // passes its buttons' clicks on to the window.
  ::SetWindowLongPtrW(group, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  groupProc_ = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(group, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&TForm1::GroupProc)));

  HWND memo = controls_.Add(
      group, "Memo1", L"EDIT", "",
      ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL | WS_TABSTOP | WS_DISABLED,
      layout::kMemo, dialogFont_, WS_EX_CLIENTEDGE);
  memo_.Attach(memo, [this](char key) { Memo1KeyPress(key); });
  memo_.SetText(kInitialMemoText);
  controls_.Add(group, "Button1", L"BUTTON", "Trilha 2", BS_PUSHBUTTON | WS_TABSTOP,
                layout::kTrack2Button, dialogFont_);
  controls_.Add(group, "Button5", L"BUTTON", "Trilha 1 e 2", BS_PUSHBUTTON | WS_TABSTOP,
                layout::kTracks12Button, dialogFont_);
}

void TForm1::CreatePanelButtons() {
  // Beneath the test group, which they must not paint over.
  controls_.Add(Window(), "Button2", L"BUTTON", "Trilha 12",
                BS_PUSHBUTTON | WS_TABSTOP | WS_CLIPSIBLINGS, layout::kPanelFileButton12,
                dialogFont_);
  controls_.Add(Window(), "Button4", L"BUTTON", "Trilha 2 vurt",
                BS_PUSHBUTTON | WS_TABSTOP | WS_CLIPSIBLINGS, layout::kPanelFileButton2,
                dialogFont_);
  HWND programmed = controls_.Add(Window(), "Label33", L"STATIC", kProgrammedText,
                                  SS_LEFT | WS_CLIPSIBLINGS, layout::kHiddenLabel, dialogFont_);
  ::ShowWindow(programmed, SW_HIDE);
}

LRESULT CALLBACK TForm1::GroupProc(HWND group, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<TForm1*>(::GetWindowLongPtrW(group, GWLP_USERDATA));
  switch (message) {
    case WM_COMMAND:
      return ::SendMessageW(self->Window(), message, wParam, lParam);
    case WM_NCHITTEST:
      return HTCLIENT;
    case WM_ERASEBKGND: {
      RECT face{};
      ::GetClientRect(group, &face);
      ::FillRect(reinterpret_cast<HDC>(wParam), &face, ::GetSysColorBrush(COLOR_BTNFACE));
      return 1;
    }
    default:
      return ::CallWindowProcW(self->groupProc_, group, message, wParam, lParam);
  }
}

void TForm1::Command(int id, int notification) {
  if (notification != BN_CLICKED) return;
  if (id == ControlId("Button1")) {
    Button1Click();
  } else if (id == ControlId("Button5")) {
    Button5Click();
  } else if (id == ControlId("Button2")) {
    Button2Click();
  } else if (id == ControlId("Button4")) {
    Button4Click();
  }
}

void TForm1::Button1Click() {
  controller_.RunTest(kTrack2Plan);
}
void TForm1::Button5Click() {
  controller_.RunTest(kTracks12Plan);
}
void TForm1::Button2Click() {
  controller_.OpenPanelFile(kTrack12FileName);
}
void TForm1::Button4Click() {
  controller_.OpenPanelFile(kTrack2FileName);
}
void TForm1::Memo1KeyPress(char key) {
  controller_.KeyPress(key);
}

void TForm1::ClearMemo() {
  ::EnableWindow(memo_.Window(), TRUE);
  memo_.SetText("");
  ::UpdateWindow(memo_.Window());
}

void TForm1::FocusMemo() {
  // Asked for while programming holds the window; it takes the focus once enabled again.
  if (!::IsWindowEnabled(Window())) {
    focusWhenEnabled_ = memo_.Window();
    return;
  }
  ::SetFocus(memo_.Window());
}

void TForm1::ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) {
  SetTicked(ctrlBoxes_.At(slot, position), entry.Ctrl);
  SetTicked(shiftBoxes_.At(slot, position), entry.Shift);
  ::SetWindowTextW(codeBoxes_.At(slot, position), Wide(entry.Name).c_str());
}

void TForm1::ShowPanelEnableFlags(unsigned flags) {
  ShowEnableBoxes(enableBoxes_, flags);
}

void TForm1::SetBusy(bool busy) {
  ShowBusy(Window(), busy);
  if (!busy && focusWhenEnabled_) {
    ::SetFocus(focusWhenEnabled_);
    focusWhenEnabled_ = nullptr;
  }
}

}  // namespace stripe::win32::tester
