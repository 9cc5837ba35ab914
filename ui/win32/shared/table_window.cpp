#include "ui/win32/shared/table_window.h"

#include <commctrl.h>

#include "app/accessible_names.h"
#include "hosts/win32/wide_text.h"
#include "ui/win32/shared/check_boxes.h"
#include "ui/win32/shared/dpi.h"
#include "ui/win32/shared/fonts.h"
#include "ui/win32/shared/key_boxes.h"
#include "ui/win32/shared/reader_memo.h"

namespace stripe::win32 {
namespace {

constexpr int kFirstControlId = 100;
constexpr int kFirstMenuItemId = 40001;
// The key boxes' selection field is as high as the table draws it; the list below it is
// as long as this.
constexpr int kDroppedListHeight = 200;
// The layer that holds the controls a covering control lies over: see CreateControls.
constexpr const wchar_t* kLayerClass = L"StripeCoveredLayer";
constexpr const wchar_t* kBaseProcProperty = L"StripeBaseProc";
constexpr const wchar_t* kCoversProperty = L"StripeCovers";

struct WindowClassOf {
  const wchar_t* Name;
  DWORD Style;
  DWORD ExtendedStyle;
  std::wstring Text;
};

bool Overlap(const Box& a, const Box& b) {
  return a.Left < b.Left + b.Width && b.Left < a.Left + a.Width && a.Top < b.Top + b.Height &&
         b.Top < a.Top + a.Height;
}

// A control that holds others: its children's commands go on to the window, and one that
// covers others paints its whole face and takes the clicks on it.
LRESULT CALLBACK ContainerProc(HWND container, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto base = reinterpret_cast<WNDPROC>(::GetPropW(container, kBaseProcProperty));
  const bool covers = ::GetPropW(container, kCoversProperty) != nullptr;
  switch (message) {
    case WM_COMMAND:
      return ::SendMessageW(::GetAncestor(container, GA_ROOT), message, wParam, lParam);
    case WM_NCHITTEST:
      if (covers) return HTCLIENT;
      break;
    case WM_ERASEBKGND:
      if (covers) {
        RECT face{};
        ::GetClientRect(container, &face);
        ::FillRect(reinterpret_cast<HDC>(wParam), &face, ::GetSysColorBrush(COLOR_BTNFACE));
        return 1;
      }
      break;
    case WM_NCDESTROY:
      ::SetWindowLongPtrW(container, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(base));
      ::RemovePropW(container, kBaseProcProperty);
      ::RemovePropW(container, kCoversProperty);
      break;
    default:
      break;
  }
  return ::CallWindowProcW(base, container, message, wParam, lParam);
}

void MakeContainer(HWND control, bool covers) {
  ::SetWindowLongPtrW(control, GWL_EXSTYLE,
                      ::GetWindowLongPtrW(control, GWL_EXSTYLE) | WS_EX_CONTROLPARENT);
  ::SetPropW(control, kBaseProcProperty,
             reinterpret_cast<HANDLE>(::GetWindowLongPtrW(control, GWLP_WNDPROC)));
  if (covers) ::SetPropW(control, kCoversProperty, reinterpret_cast<HANDLE>(1));
  ::SetWindowLongPtrW(control, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ContainerProc));
}

// The window class a row's control is made of, its styles, and the text it is made with.
WindowClassOf ClassOf(const ControlRow& row) {
  switch (row.Kind) {
    case ControlKind::Group:
      return {L"BUTTON", static_cast<DWORD>(BS_GROUPBOX | (row.Covers ? WS_CLIPCHILDREN : 0)), 0,
              Wide(row.Caption)};
    case ControlKind::Label:
      return {L"STATIC", SS_LEFT, 0, Wide(row.Caption)};
    case ControlKind::Button:
      return {L"BUTTON", BS_PUSHBUTTON, 0, Wide(row.Caption)};
    case ControlKind::CheckBox:
      return {L"BUTTON", BS_AUTOCHECKBOX, 0, Wide(row.Caption)};
    case ControlKind::KeyBox:
      return {L"COMBOBOX", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL, 0, Wide(row.Caption)};
    case ControlKind::Memo:
      return {L"EDIT", ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL, WS_EX_CLIENTEDGE,
              EditText(row.Caption)};
    case ControlKind::CodeBox:
      return {L"EDIT", ES_AUTOHSCROLL, WS_EX_CLIENTEDGE, Wide(row.Caption)};
    case ControlKind::Image:
      return {L"STATIC", SS_BITMAP | SS_CENTERIMAGE, 0, {}};
    case ControlKind::ChoiceBox:
      return {L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL, 0, Wide(row.Caption)};
    case ControlKind::TextView:
      return {
          L"EDIT",
          ES_MULTILINE | ES_READONLY | ES_AUTOVSCROLL | ES_AUTOHSCROLL | WS_VSCROLL | WS_HSCROLL,
          WS_EX_CLIENTEDGE, EditText(row.Caption)};
  }
  return {L"STATIC", 0, 0, {}};
}

SIZE TextSize(const std::wstring& text, HFONT font) {
  HDC screen = ::GetDC(nullptr);
  HGDIOBJ previous = ::SelectObject(screen, font);
  SIZE size{};
  ::GetTextExtentPoint32W(screen, text.c_str(), static_cast<int>(text.size()), &size);
  ::SelectObject(screen, previous);
  ::ReleaseDC(nullptr, screen);
  return size;
}

// The first menu item, in the menus' order, for which `found(id, item)` holds; separators
// have no ID. Null when there is none.
template <typename Found>
const MenuItemRow* FindMenuItem(const WindowTable& table, Found found) {
  int id = kFirstMenuItemId;
  for (const MenuRow& menu : table.Menus) {
    for (const MenuItemRow& item : menu.Items) {
      if (item.Caption.empty()) continue;
      if (found(id++, item)) return &item;
    }
  }
  return nullptr;
}

}  // namespace

int MenuItemId(const WindowTable& table, const std::string& name) {
  int at = 0;
  const MenuItemRow* item = FindMenuItem(table, [&](int id, const MenuItemRow& candidate) {
    at = id;
    return candidate.Name == name;
  });
  return item ? at : 0;
}

TableWindow::TableWindow(const WindowTable& table, HWND owner, DpiAnswers answers)
    : FormWindow(std::move(answers)), table_(table) {
  // Made at the system's DPI, all that Windows tells before the window exists. Its monitor
  // may have another (the scale changed since the user signed in, a second monitor): then
  // made again at once for that one, frame and all. A later move to another monitor Windows
  // tells (DpiChanged).
  dpi_ = DpiSource().SystemDpi();
  MakeFonts();
  const DWORD style =
      table.FixedSize ? WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_MAXIMIZEBOX
                      : WS_OVERLAPPEDWINDOW;
  std::optional<POINT> place;
  if (table.Place) place = POINT{Scaled(table.Place->Left, dpi_), Scaled(table.Place->Top, dpi_)};
  CreateForm(Wide(table.ClassName).c_str(), table.Title, style, !table.Menus.empty(),
             Scaled(table.ClientWidth, dpi_), Scaled(table.ClientHeight, dpi_), dpi_, place, owner);
  CreateMenuBar();
  CreateControls();
  namer_ = MakeSystemAccessibleNamer();
  NameControls(*namer_);
  if (const int dpi = DpiSource().WindowDpi(Window()); dpi != dpi_) DpiChanged(dpi, FrameAt(dpi));
}

RECT TableWindow::FrameAt(int dpi) const {
  const SIZE size =
      FrameSize(Scaled(table_.ClientWidth, dpi), Scaled(table_.ClientHeight, dpi), dpi);
  RECT now{};
  ::GetWindowRect(Window(), &now);
  // A window its table places keeps its top left; one centred on the screen, its centre.
  POINT topLeft{now.left, now.top};
  if (!table_.Place) {
    topLeft = {(now.left + now.right - size.cx) / 2, (now.top + now.bottom - size.cy) / 2};
  }
  return {topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy};
}

void TableWindow::MakeFonts() {
  for (const ControlFont font : {ControlFont::Dialog, ControlFont::Emphasis, ControlFont::Fixed}) {
    HFONT& made = fonts_.at(static_cast<std::size_t>(font));
    if (made) ::DeleteObject(made);
    made = FontOf(font, dpi_);
  }
}

HFONT TableWindow::FontOfRow(const ControlRow& row) const {
  return fonts_.at(static_cast<std::size_t>(row.Font));
}

Box TableWindow::PlaceOf(const ControlRow& row) const {
  Box place = ScaledBox(row.Place, dpi_);
  if (row.Kind == ControlKind::Label && row.Place.Width == 0 && row.Place.Height == 0) {
    const SIZE size = TextSize(Wide(row.Caption), FontOfRow(row));
    place.Width = size.cx;
    place.Height = size.cy;
  }
  // A list's box reaches down over its dropped list.
  if (row.Kind == ControlKind::KeyBox || row.Kind == ControlKind::ChoiceBox) {
    place.Height += Scaled(kDroppedListHeight, dpi_);
  }
  return place;
}

void TableWindow::DpiChanged(int dpi, const RECT& suggested) {
  dpi_ = dpi;
  MakeFonts();
  if (layer_) FitLayer();
  bool firstKey = true;
  for (std::size_t i = 0; i < table_.Controls.size(); ++i) {
    const ControlRow& row = table_.Controls[i];
    HWND control = rows_[i];
    ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOfRow(row)), FALSE);
    const Box place = PlaceOf(row);
    ::MoveWindow(control, place.Left, place.Top, place.Width, place.Height, FALSE);
    if (row.Kind == ControlKind::KeyBox) {
      keyBoxes_->Refit(control, ScaledBox(row.Place, dpi_).Height, firstKey);
      firstKey = false;
    }
    if (row.Kind == ControlKind::ChoiceBox) {
      FitSelectionField(control, ScaledBox(row.Place, dpi_).Height);
    }
    if (row.Kind == ControlKind::Image) ShowImage(row, control);
  }
  ::SetWindowPos(Window(), nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
  ::RedrawWindow(Window(), nullptr, nullptr, RDW_ERASE | RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void TableWindow::FitLayer() {
  const Box client = ScaledBox({0, 0, table_.ClientWidth, table_.ClientHeight}, dpi_);
  ::MoveWindow(layer_, 0, 0, client.Width, client.Height, FALSE);
  HRGN visible = ::CreateRectRgn(0, 0, client.Width, client.Height);
  for (const ControlRow& row : table_.Controls) {
    if (!row.Covers || row.Parent != kClientArea) continue;
    const Box box = ScaledBox(row.Place, dpi_);
    HRGN cut = ::CreateRectRgn(box.Left, box.Top, box.Left + box.Width, box.Top + box.Height);
    ::CombineRgn(visible, visible, cut, RGN_DIFF);
    ::DeleteObject(cut);
  }
  ::SetWindowRgn(layer_, visible, FALSE);  // the layer owns the region from here
}

// The row's picture at this DPI: the bitmap itself at 96 dpi and its "@2x" at twice that,
// else the larger one brought down to the place with GDI's averaging, which keeps its edges.
void TableWindow::ShowImage(const ControlRow& row, HWND control) {
  const Box place = ScaledBox(row.Place, dpi_);
  const HINSTANCE program = ::GetModuleHandleW(nullptr);
  const std::wstring name = Wide(dpi_ <= kTableDpi ? row.Image : row.Image + "@2x");
  auto* picture = static_cast<HBITMAP>(::LoadImageW(program, name.c_str(), IMAGE_BITMAP, 0, 0,
                                                    LR_DEFAULTCOLOR | LR_CREATEDIBSECTION));
  // The program's own resource; a window built into another program (a test) has none.
  if (!picture) return;
  BITMAP size{};
  ::GetObjectW(picture, sizeof size, &size);
  if (size.bmWidth != place.Width || size.bmHeight != place.Height) {
    HDC screen = ::GetDC(nullptr);
    HDC from = ::CreateCompatibleDC(screen);
    HDC to = ::CreateCompatibleDC(screen);
    HBITMAP fitted = ::CreateCompatibleBitmap(screen, place.Width, place.Height);
    HGDIOBJ oldFrom = ::SelectObject(from, picture);
    HGDIOBJ oldTo = ::SelectObject(to, fitted);
    ::SetStretchBltMode(to, HALFTONE);
    ::SetBrushOrgEx(to, 0, 0, nullptr);
    ::StretchBlt(to, 0, 0, place.Width, place.Height, from, 0, 0, size.bmWidth, size.bmHeight,
                 SRCCOPY);
    ::SelectObject(from, oldFrom);
    ::SelectObject(to, oldTo);
    ::DeleteDC(from);
    ::DeleteDC(to);
    ::ReleaseDC(nullptr, screen);
    ::DeleteObject(picture);
    picture = fitted;
  }
  ::SendMessageW(control, STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(picture));
  HBITMAP& shown = images_[static_cast<std::size_t>(&row - table_.Controls.data())];
  if (shown) ::DeleteObject(shown);
  shown = picture;
}

void TableWindow::EnterOrEscape(bool enter) {
  if (enter && ClickFocusedButton()) return;
  const WindowCommand command = enter ? table_.EnterCommand : table_.EscapeCommand;
  if (command != WindowCommand::None) Run(command);
}

void TableWindow::ShowInFront() const {
  ::ShowWindow(Window(), SW_SHOW);
  ::SetForegroundWindow(Window());
  if (!table_.FirstFocus.empty()) ::SetFocus(Control(table_.FirstFocus));
}

void TableWindow::NameControls(AccessibleNamer& namer) const {
  for (std::size_t i = 0; i < table_.Controls.size(); ++i) {
    const AccessibleText spoken = AccessibleTextOf(table_, table_.Controls[i]);
    if (spoken.Name.empty() && spoken.Description.empty()) continue;
    namer.Name(rows_[i], Wide(spoken.Name), Wide(spoken.Description));
  }
}

TableWindow::~TableWindow() {
  DestroyForm();
  for (HFONT font : fonts_) ::DeleteObject(font);
  for (HBITMAP image : images_) {
    if (image) ::DeleteObject(image);
  }
}

HWND TableWindow::Control(const std::string& name) const {
  const int id = ControlId(name);
  return id == 0 ? nullptr : rows_.at(static_cast<std::size_t>(id - kFirstControlId));
}

int TableWindow::ControlId(const std::string& name) const {
  const ControlRow* row = name.empty() ? nullptr : FindControl(table_, name);
  return row ? kFirstControlId + static_cast<int>(row - table_.Controls.data()) : 0;
}

void TableWindow::CreateMenuBar() {
  if (table_.Menus.empty()) return;
  HMENU bar = ::CreateMenu();
  for (const MenuRow& menuRow : table_.Menus) {
    HMENU menu = ::CreatePopupMenu();
    for (const MenuItemRow& item : menuRow.Items) {
      if (item.Caption.empty()) {
        ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      } else {
        ::AppendMenuW(menu, MF_STRING, static_cast<UINT_PTR>(MenuItemId(item.Name)),
                      Wide(item.Caption).c_str());
      }
    }
    ::AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(menu), Wide(menuRow.Caption).c_str());
  }
  ::SetMenu(Window(), bar);
}

// Win32 stacks sibling controls in the order of the Tab key, so a covering control made after
// the controls it lies over would lie beneath them. Those made before it stand on a layer of
// their own, cut away wherever a covering control lies: still there, enabled and reached by
// Tab, but never seen or clicked. Those made after it lie beneath it and keep off it.
void TableWindow::CreateControls() {
  images_.assign(table_.Controls.size(), nullptr);
  keyBoxes_ = std::make_unique<KeyBoxes>(Window());
  std::vector<Box> covering;
  for (const ControlRow& row : table_.Controls) {
    if (row.Covers && row.Parent == kClientArea) covering.push_back(row.Place);
  }
  // Which controls a covering one lies over is a matter of the table's places, whatever the
  // DPI.
  const auto covered = [&](const ControlRow& row) {
    if (row.Covers || row.Parent != kClientArea) return false;
    for (const Box& box : covering) {
      if (Overlap(row.Place, box)) return true;
    }
    return false;
  };

  bool coverMade = false;
  for (const ControlRow& row : table_.Controls) {
    HWND parent =
        row.Parent == kClientArea ? Window() : rows_.at(static_cast<std::size_t>(row.Parent));
    DWORD extraStyle = 0;
    if (covered(row)) {
      if (!coverMade) {
        if (!layer_) {
          RegisterFormClass(kLayerClass);
          layer_ =
              ::CreateWindowExW(WS_EX_CONTROLPARENT, kLayerClass, L"", WS_CHILD | WS_VISIBLE, 0, 0,
                                0, 0, Window(), nullptr, ::GetModuleHandleW(nullptr), nullptr);
          FitLayer();
          MakeContainer(layer_, false);
        }
        parent = layer_;
      } else {
        extraStyle = WS_CLIPSIBLINGS;
      }
    }
    if (row.Covers) coverMade = true;
    rows_.push_back(CreateControl(row, parent, extraStyle));
  }
  // A key box narrower than a long name shows its start, as the form's boxes do; the whole
  // name is its tool tip.
  for (std::size_t i = 0; i < table_.Controls.size(); ++i) {
    if (table_.Controls[i].Kind == ControlKind::KeyBox) keyBoxes_->AddNameTip(rows_[i]);
  }
  // A group that holds controls passes their commands on, and lets the Tab key into them.
  for (const ControlRow& row : table_.Controls) {
    if (row.Parent == kClientArea) continue;
    HWND group = rows_.at(static_cast<std::size_t>(row.Parent));
    if (!::GetPropW(group, kBaseProcProperty)) {
      MakeContainer(group, table_.Controls.at(static_cast<std::size_t>(row.Parent)).Covers);
    }
  }
}

HWND TableWindow::CreateControl(const ControlRow& row, HWND parent, DWORD extraStyle) {
  const WindowClassOf made = ClassOf(row);
  DWORD style = extraStyle | made.Style;
  if (row.TabStop) style |= WS_TABSTOP;
  if (row.Disabled) style |= WS_DISABLED;
  if (!row.Hidden) style |= WS_VISIBLE;
  const Box place = PlaceOf(row);
  const int id = row.Name.empty() ? -1 : ControlId(row.Name);
  HWND control = ::CreateWindowExW(
      made.ExtendedStyle, made.Name, made.Text.c_str(), WS_CHILD | style, place.Left, place.Top,
      place.Width, place.Height, parent, reinterpret_cast<HMENU>(static_cast<INT_PTR>(id)),
      ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(FontOfRow(row)), FALSE);
  FillControl(row, control);
  return control;
}

void TableWindow::FillControl(const ControlRow& row, HWND control) {
  switch (row.Kind) {
    case ControlKind::KeyBox:
      keyBoxes_->Fill(control, ScaledBox(row.Place, dpi_).Height);
      break;
    case ControlKind::CodeBox:
      // Typing stops at the limit; a longer name loaded from a file still shows whole.
      if (row.TypingLimit > 0) {
        ::SendMessageW(control, EM_LIMITTEXT, static_cast<WPARAM>(row.TypingLimit), 0);
      }
      break;
    case ControlKind::ChoiceBox:
      // Its field grows with its font from 96 dpi on; the table's height holds at every DPI.
      if (dpi_ != kTableDpi) FitSelectionField(control, ScaledBox(row.Place, dpi_).Height);
      for (const std::string& choice : row.Choices) {
        ::SendMessageW(control, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(Wide(choice).c_str()));
      }
      if (!row.Choices.empty()) ::SendMessageW(control, CB_SETCURSEL, 0, 0);
      break;
    case ControlKind::Image:
      ShowImage(row, control);
      break;
    default:
      break;
  }
}

void TableWindow::ShowWholeName(HWND key) const {
  if (keyBoxes_) keyBoxes_->ShowWholeName(key);
}

HWND TableWindow::NameTips() const {
  return keyBoxes_ ? keyBoxes_->Tips() : nullptr;
}

void TableWindow::Command(int id, int notification) {
  if (id >= kFirstMenuItemId) {
    const MenuItemRow* item =
        FindMenuItem(table_, [id](int itemId, const MenuItemRow&) { return itemId == id; });
    if (item) Run(item->Command);
    return;
  }
  const int row = id - kFirstControlId;
  if (row < 0 || row >= static_cast<int>(table_.Controls.size())) return;
  const ControlRow& control = table_.Controls[static_cast<std::size_t>(row)];
  switch (control.Kind) {
    case ControlKind::Button:
      if (notification == BN_CLICKED && control.Command != WindowCommand::None) {
        Run(control.Command);
      }
      break;
    case ControlKind::ChoiceBox:
      if (notification == CBN_SELCHANGE && control.Command != WindowCommand::None) {
        Run(control.Command);
      }
      break;
    case ControlKind::CheckBox:
      if (notification == BN_CLICKED && IsSettingsEdit(control)) {
        Edited({control, {}, IsTicked(Control(control.Name))});
      }
      break;
    case ControlKind::KeyBox:
      if (notification == CBN_EDITCHANGE) ShowWholeName(Control(control.Name));
      if (notification == CBN_EDITCHANGE && IsSettingsEdit(control)) {
        Edited({control, WindowText(Control(control.Name))});
      } else if (notification == CBN_SELCHANGE) {
        // The box's text takes the entry picked only after this notification: told again,
        // as an edit, once it has.
        ::PostMessageW(Window(), WM_COMMAND, MAKEWPARAM(id, CBN_EDITCHANGE),
                       reinterpret_cast<LPARAM>(Control(control.Name)));
      }
      break;
    default:
      break;
  }
}

}  // namespace stripe::win32
