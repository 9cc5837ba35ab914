#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "app/control_box.h"

// A window described as data: every control in creation order with its object name, kind,
// caption, place, parent, keyboard reach, font and the command it raises. Each window kit
// walks the table to build its widgets and decides nothing of its own.
namespace stripe {

enum class ControlKind {
  Group,      // a frame with a caption, holding other controls
  Label,      // a caption; a box of no size is as large as its text
  Button,     // a push button that raises its row's command
  CheckBox,   // a box ticked or not
  KeyBox,     // an editable list of the key names
  Memo,       // the multi-line field the reader types into
  CodeBox,    // a one-line field of a stored key name
  Image,      // a picture the program carries (`Image` names it)
  ChoiceBox,  // a drop-down list of fixed choices
  TextView,   // several lines the program writes and the user reads (and may copy)
};

enum class ControlFont {
  Dialog,    // the window's own
  Emphasis,  // large, for the window's main action
  Fixed,     // every character as wide as the next, so that lines of keys line up
};

// What a button or menu item asks of its window's controller.
enum class WindowCommand {
  None,
  Program,           // "&Programar"
  OpenSettings,      // "&Arquivo" > "A&brir"
  SaveSettings,      // "&Arquivo" > "&Salvar"
  Exit,              // "&Arquivo" > "Sai&r"
  TestTrack2,        // "Trilha 2"
  TestTracks12,      // "Trilha 1 e 2"
  ShowTracks12File,  // "Trilha 12"
  ShowTrack2File,    // "Trilha 2 vurt"
  ShowPreview,       // "&Exibir" > "&Prévia da leitura..."
  PreviewChosen,     // the preview's layout or card chosen
  ClosePreview,      // the preview's "&Fechar", or Escape
  AdaptToLayout,     // the preview's "&Ajustar ao layout"
};

// What a control shows of the settings, so that the window can read and fill it.
enum class ControlRole {
  None,
  Key,            // the key name of one slot position
  Ctrl,           // its CTRL box
  Shift,          // its SHIFT box (the tester's panel)
  Code,           // its stored name (the tester's panel)
  Switch,         // one of the four switches: `Position` is its bit, from 0
  Memo,           // the tester's memo
  PreviewLayout,  // the preview's choice of keyboard layout
  PreviewCard,    // its choice of test card
  PreviewText,    // what the application receives
  PreviewAdvice,  // its one line of advice
};

// The parent of the window's top-level controls.
inline constexpr int kClientArea = -1;

struct ControlRow {
  std::string Name;  // the object name; empty for a plain caption
  ControlKind Kind = ControlKind::Label;
  std::string Caption;
  Box Place{};               // within the parent, at 96 dpi
  int Parent = kClientArea;  // the row of the group that holds it
  bool TabStop = false;      // reached with the Tab key; otherwise with the mouse only
  ControlFont Font = ControlFont::Dialog;
  WindowCommand Command = WindowCommand::None;
  ControlRole Role = ControlRole::None;
  int Slot = 0;
  int Position = 0;
  bool Hidden = false;
  bool Disabled = false;  // until the controller enables it
  int TypingLimit = 0;    // characters the user may type; 0 for no limit
  // Stands above every control of the window that it overlaps, whatever their order:
  // those stay there, reached with Tab, but are never seen or clicked.
  bool Covers = false;
  std::vector<std::string> Choices;  // a choice box's, in order; the first is chosen
  bool Wraps = false;                // a label's text breaks into lines within its width
  // An image's picture, by name: each kit carries it under that name, drawn for 96 dpi, and
  // under "<name>@2x" at twice the size.
  std::string Image;
};

// "&Arquivo" and its items; a menu item without a caption is a separator.
struct MenuItemRow {
  std::string Name;
  std::string Caption;
  WindowCommand Command = WindowCommand::None;
};
struct MenuRow {
  std::string Name;
  std::string Caption;
  std::vector<MenuItemRow> Items;
};

struct ScreenPoint {
  int Left, Top;
};

struct WindowTable {
  std::string ObjectName;
  std::string ClassName;
  std::string Title;
  int ClientWidth = 0;
  int ClientHeight = 0;
  bool FixedSize = false;            // a fixed border, no resizing
  std::optional<ScreenPoint> Place;  // the frame's top left; none: centred on the screen
  // What Enter does where the focus is on no button: the command of the button that is the
  // window's default. None: Enter does what the focused control does with it.
  WindowCommand EnterCommand = WindowCommand::None;
  // What Escape does; None: nothing.
  WindowCommand EscapeCommand = WindowCommand::None;
  // The control that has the focus when the window is shown; empty: the first Tab stop.
  std::string FirstFocus;
  std::string MenuBarName;
  std::vector<MenuRow> Menus;
  std::vector<ControlRow> Controls;
};

// What the user changed in a box that shows the settings: its row, and what it now holds (a
// key box's text exactly as typed or picked; a CTRL box's or switch's tick).
struct ControlEdit {
  const ControlRow& Row;
  std::string Text;
  bool Ticked = false;
};

// Whether the user's changes to this row's control are edits of the settings: the key boxes,
// CTRL boxes and switches. Only a window that holds settings listens for them; the tester's
// panel shows a file and takes no edits.
bool IsSettingsEdit(const ControlRow& row);

// A caption as a window draws it: its text without the "&" of its access key ("&&" is one
// "&"), and that key's letter (whole, though it be more than one byte: "É"), at `KeyAt` in the
// text; an empty letter for a caption without one.
struct CaptionParts {
  std::string Text;
  std::string Key;
  std::size_t KeyAt = 0;
};
CaptionParts CaptionPartsOf(const std::string& caption);

// The four switch boxes of a window, in the order of their bits, reached with Tab.
void AppendSwitches(std::vector<ControlRow>& rows, const std::array<LabelledBox, 4>& switches);

// The row of the control of a role: a slot position's key, CTRL, SHIFT or code box (slot and
// position from 1), a switch (`position` its bit), or a window's one control of that role.
// Throws std::out_of_range when the table has none, which is a fault of the kit asking.
std::size_t RowOfRole(const WindowTable& table, ControlRole role, int slot = 0, int position = 0);

// The row of that object name; null when there is none.
const ControlRow* FindControl(const WindowTable& table, const std::string& name);
// Where a control stands in the window's client area (its groups' places added).
Box ClientBox(const WindowTable& table, const ControlRow& row);

}  // namespace stripe
