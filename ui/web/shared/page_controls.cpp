#include "ui/web/shared/page_controls.h"

#include <emscripten.h>

#include "app/accessible_names.h"
#include "app/window_fonts.h"
#include "core/key_names.h"
#include "core/us_keyboard.h"

using emscripten::val;

namespace stripe::web {
namespace {

// The page's windows by the ids their listeners carry; a window gone leaves a null, so that a
// late event finds nothing rather than another window.
std::vector<PageWindow*>& Windows() {
  static std::vector<PageWindow*> windows;
  return windows;
}

val Document() {
  return val::global("document");
}

// Text as HTML holds it, inside an element or an attribute's quotes.
std::string Escaped(std::string_view text) {
  std::string escaped;
  for (const char c : text) {
    switch (c) {
      case '&':
        escaped += "&amp;";
        break;
      case '<':
        escaped += "&lt;";
        break;
      case '>':
        escaped += "&gt;";
        break;
      case '"':
        escaped += "&quot;";
        break;
      default:
        escaped += c;
    }
  }
  return escaped;
}

std::string Px(int pixels) {
  return std::to_string(pixels) + "px";
}

// The caption as HTML, its access letter underlined, as the desktop draws it.
std::string Label(const std::string& caption) {
  const CaptionParts shown = CaptionPartsOf(caption);
  if (shown.Key.empty()) return Escaped(shown.Text);
  return Escaped(shown.Text.substr(0, shown.KeyAt)) + "<u>" + Escaped(shown.Key) + "</u>" +
         Escaped(shown.Text.substr(shown.KeyAt + shown.Key.size()));
}

std::string AccessKey(const std::string& caption) {
  const CaptionParts shown = CaptionPartsOf(caption);
  return shown.Key.empty() ? "" : " accesskey=\"" + Escaped(shown.Key) + "\"";
}

std::string FontStyle(ControlFont font) {
  const FontLook& look = LookOf(font);
  std::string families;
  for (const std::string& family : look.Families) {
    families += (families.empty() ? "'" : ", '") + family + "'";
  }
  families += look.Monospace ? ", monospace" : ", sans-serif";
  return "font-family: " + Escaped(families) + "; font-size: " + Px(look.PixelHeight) + ";";
}

std::string PlaceStyle(const Box& box) {
  std::string style = "position: absolute; left: " + Px(box.Left) + "; top: " + Px(box.Top) + ";";
  if (box.Width > 0) style += " width: " + Px(box.Width) + ";";
  if (box.Height > 0) style += " height: " + Px(box.Height) + ";";
  return style;
}

// The key names every key box lists, once in the page.
void KeyNameList() {
  if (!Document().call<val>("getElementById", std::string("stripe-key-names")).isNull()) return;
  std::string options;
  for (const std::string& name : KeyNames()) options += "<option value=\"" + Escaped(name) + "\">";
  val list = Document().call<val>("createElement", std::string("datalist"));
  list.set("id", std::string("stripe-key-names"));
  list.set("innerHTML", options);
  Document()["body"].call<void>("append", list);
}

// What the page's listeners read off a control: which row it is, and what it raises.
std::string Marks(const ControlRow& row, std::size_t index) {
  std::string marks = " data-row=\"" + std::to_string(index) + "\"";
  if (!row.Name.empty()) marks += " data-name=\"" + Escaped(row.Name) + "\"";
  if (row.Kind == ControlKind::Button) marks += " data-click";
  if (row.Kind == ControlKind::ChoiceBox) marks += " data-choice";
  if (IsSettingsEdit(row))
    marks += row.Kind == ControlKind::KeyBox ? " data-typed" : " data-ticked";
  return marks;
}

// What every input of a control takes from its row: its reach with Tab, its state, and what
// a screen reader says of it, as every kit names it.
std::string InputAttributes(const WindowTable& table, const ControlRow& row) {
  std::string attributes = row.TabStop ? " tabindex=\"0\"" : " tabindex=\"-1\"";
  const AccessibleText spoken = AccessibleTextOf(table, row);
  if (!spoken.Name.empty()) attributes += " aria-label=\"" + Escaped(spoken.Name) + "\"";
  if (!spoken.Description.empty()) {
    attributes += " aria-description=\"" + Escaped(spoken.Description) + "\"";
  }
  if (row.Disabled) attributes += " disabled";
  if (row.TypingLimit > 0) attributes += " maxlength=\"" + std::to_string(row.TypingLimit) + "\"";
  return attributes;
}

// The control of a row as HTML, with its children (a group's) inside it.
std::string ControlHtml(const WindowTable& table, std::size_t index,
                        const std::vector<std::vector<std::size_t>>& children) {
  const ControlRow& row = table.Controls[index];
  std::string style = PlaceStyle(row.Place) + " " + FontStyle(row.Font);
  if (row.Hidden) style += " display: none;";
  // Above what it covers, and opaque: the controls under it are never seen or clicked.
  if (row.Covers) style += " z-index: 1; background: var(--stripe-window);";
  const std::string opened = Marks(row, index) + " style=\"" + style + "\"";
  const std::string input = InputAttributes(table, row);
  std::string inner;
  for (const std::size_t child : children[index]) inner += ControlHtml(table, child, children);
  switch (row.Kind) {
    case ControlKind::Group:
      return "<fieldset" + opened + "><legend>" + Label(row.Caption) + "</legend>" + inner +
             "</fieldset>";
    case ControlKind::Label:
      return "<span" + opened + " class=\"" + (row.Wraps ? "stripe-wraps" : "stripe-line") + "\">" +
             Label(row.Caption) + "</span>";
    case ControlKind::Button:
      return "<button" + opened + input + AccessKey(row.Caption) + ">" + Label(row.Caption) +
             "</button>";
    case ControlKind::CheckBox:
      // The label carries the row's marks; its box, the state and the focus.
      return "<label" + opened + "><input type=\"checkbox\"" + input + AccessKey(row.Caption) +
             "><span>" + Label(row.Caption) + "</span></label>";
    case ControlKind::KeyBox:
      return "<input" + opened + input +
             " list=\"stripe-key-names\" spellcheck=\"false\" autocomplete=\"off\">";
    case ControlKind::Memo:
      // HTML drops a newline that follows the tag: one is given for it, so that the memo's
      // text keeps its own first lines.
      return "<textarea" + opened + input + " spellcheck=\"false\">\n" + Escaped(row.Caption) +
             "</textarea>";
    case ControlKind::CodeBox:
      return "<input" + opened + input + " spellcheck=\"false\" autocomplete=\"off\">";
    case ControlKind::Image:
      return "<img" + opened + " src=\"" + Escaped(row.Image) + ".png\" srcset=\"" +
             Escaped(row.Image) + "@2x.png 2x\" alt=\"\">";
    case ControlKind::ChoiceBox: {
      std::string options;
      for (const std::string& choice : row.Choices)
        options += "<option>" + Escaped(choice) + "</option>";
      return "<select" + opened + input + ">" + options + "</select>";
    }
    case ControlKind::TextView:
      return "<textarea" + opened + input + " readonly></textarea>";
  }
  return "<span" + opened + "></span>";
}

std::string MenuBarHtml(const WindowTable& table) {
  if (table.Menus.empty()) return {};
  std::string html = "<div class=\"stripe-menubar\" role=\"menubar\"";
  if (!table.MenuBarName.empty()) html += " data-name=\"" + Escaped(table.MenuBarName) + "\"";
  html += ">";
  for (std::size_t m = 0; m < table.Menus.size(); ++m) {
    const MenuRow& menu = table.Menus[m];
    // A menu is reached with its access key, not with Tab, as on the desktop.
    html += "<details class=\"stripe-menu\"><summary tabindex=\"-1\" data-name=\"" +
            Escaped(menu.Name) + "\"" + AccessKey(menu.Caption) + ">" + Label(menu.Caption) +
            "</summary><div role=\"menu\">";
    for (std::size_t i = 0; i < menu.Items.size(); ++i) {
      const MenuItemRow& item = menu.Items[i];
      if (item.Caption.empty()) {
        html += "<hr>";
        continue;
      }
      html += "<button role=\"menuitem\" tabindex=\"-1\" data-name=\"" + Escaped(item.Name) +
              "\" data-menu=\"" + std::to_string(m) + " " + std::to_string(i) + "\"" +
              AccessKey(item.Caption) + ">" + Label(item.Caption) + "</button>";
    }
    html += "</div></details>";
  }
  return html + "</div>";
}

// The element a control's state and focus are in: a check box's input within its label.
val Input(val element) {
  if (element["tagName"].as<std::string>() == "LABEL") {
    return element.call<val>("querySelector", std::string("input"));
  }
  return element;
}

}  // namespace

// Made as one text and given to the page at once: a window of some three hundred controls,
// made element by element, took the page longer than its module's own start.
PageWindow::PageWindow(const WindowTable& table, CommandHandler onCommand, EditHandler onEdit)
    : table_(table),
      onCommand_(std::move(onCommand)),
      onEdit_(std::move(onEdit)),
      frame_(Document().call<val>("createElement", std::string("div"))) {
  id_ = static_cast<int>(Windows().size());
  Windows().push_back(this);
  // The page's tab is named after its main window, the first made.
  if (id_ == 0) Document().set("title", table.Title);
  bool keyBoxes = false;
  std::vector<std::vector<std::size_t>> children(table.Controls.size());
  std::string client;
  for (std::size_t i = 0; i < table.Controls.size(); ++i) {
    const ControlRow& row = table.Controls[i];
    keyBoxes = keyBoxes || row.Kind == ControlKind::KeyBox;
    if (row.Parent == kClientArea) continue;
    children.at(static_cast<std::size_t>(row.Parent)).push_back(i);
  }
  for (std::size_t i = 0; i < table.Controls.size(); ++i) {
    if (table.Controls[i].Parent == kClientArea) client += ControlHtml(table, i, children);
  }
  if (keyBoxes) KeyNameList();
  frame_.set("className", std::string("stripe-window"));
  frame_.set("id", table.ObjectName);
  frame_.call<void>("setAttribute", std::string("role"), std::string("dialog"));
  frame_.call<void>("setAttribute", std::string("aria-label"), table.Title);
  frame_.call<void>("setAttribute", std::string("style"), FontStyle(ControlFont::Dialog));
  frame_.set("innerHTML", "<div class=\"stripe-title\">" + Escaped(table.Title) + "</div>" +
                              MenuBarHtml(table) +
                              "<div class=\"stripe-client\" style=\"position: relative; width: " +
                              Px(table.ClientWidth) + "; height: " + Px(table.ClientHeight) +
                              ";\">" + client + "</div>");
  val::module_property("stripeListenWindow")(frame_, id_);
  Document()["body"].call<void>("append", frame_);
  if (!table.FirstFocus.empty()) {
    if (const ControlRow* first = FindControl(table, table.FirstFocus)) {
      RowElement(static_cast<std::size_t>(first - table.Controls.data())).call<void>("focus");
    }
  }
}

PageWindow::~PageWindow() {
  Windows().at(static_cast<std::size_t>(id_)) = nullptr;
  frame_.call<void>("remove");
}

val PageWindow::RowElement(std::size_t row) const {
  return Input(frame_.call<val>("querySelector", "[data-row=\"" + std::to_string(row) + "\"]"));
}

val PageWindow::Of(ControlRole role, int slot, int position) const {
  return RowElement(RowOfRole(table_, role, slot, position));
}

void PageWindow::SetBusy(bool busy) {
  frame_["style"].set("cursor", std::string(busy ? "wait" : ""));
  frame_.call<void>("setAttribute", std::string("aria-busy"), std::string(busy ? "true" : "false"));
}

void PageWindow::Show(bool shown) {
  frame_["style"].set("display", std::string(shown ? "" : "none"));
}

void PageWindow::Focus(ControlRole role) {
  Of(role).call<void>("focus");
}

void PageWindow::Clicked(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= table_.Controls.size()) return;
  const WindowCommand command = table_.Controls[static_cast<std::size_t>(row)].Command;
  if (command != WindowCommand::None) onCommand_(command);
}

void PageWindow::MenuChosen(int menu, int item) {
  if (menu < 0 || static_cast<std::size_t>(menu) >= table_.Menus.size()) return;
  const auto& items = table_.Menus[static_cast<std::size_t>(menu)].Items;
  if (item < 0 || static_cast<std::size_t>(item) >= items.size()) return;
  const WindowCommand command = items[static_cast<std::size_t>(item)].Command;
  if (command != WindowCommand::None) onCommand_(command);
}

void PageWindow::Changed(int row, const std::string& text, bool ticked) {
  if (row < 0 || static_cast<std::size_t>(row) >= table_.Controls.size()) return;
  const ControlRow& control = table_.Controls[static_cast<std::size_t>(row)];
  if (control.Kind == ControlKind::ChoiceBox) {
    if (control.Command != WindowCommand::None) onCommand_(control.Command);
    return;
  }
  if (onEdit_ && IsSettingsEdit(control)) onEdit_(ControlEdit{control, text, ticked});
}

void PageWindow::KeyCommand(bool escape) {
  const WindowCommand command = escape ? table_.EscapeCommand : table_.EnterCommand;
  if (command != WindowCommand::None) onCommand_(command);
}

void PageWindow::TakeMemoKeys(std::function<void(const MemoKey&)> handler) {
  onMemoKey_ = std::move(handler);
  val::module_property("stripeListenMemo")(Of(ControlRole::Memo), id_);
}

void PageWindow::MemoKeyPressed(const MemoKey& key) {
  if (onMemoKey_) onMemoKey_(key);
}

PageWindow* PageWindowOf(int id) {
  auto& windows = Windows();
  if (id < 0 || static_cast<std::size_t>(id) >= windows.size()) return nullptr;
  return windows[static_cast<std::size_t>(id)];
}

}  // namespace stripe::web

// The page's listeners call these, through the module (ui/web/shared/page.js).
extern "C" {

EMSCRIPTEN_KEEPALIVE void stripe_clicked(int window, int row) {
  if (auto* page = stripe::web::PageWindowOf(window)) page->Clicked(row);
}

EMSCRIPTEN_KEEPALIVE void stripe_menu(int window, int menu, int item) {
  if (auto* page = stripe::web::PageWindowOf(window)) page->MenuChosen(menu, item);
}

EMSCRIPTEN_KEEPALIVE void stripe_changed(int window, int row, const char* text, int ticked) {
  if (auto* page = stripe::web::PageWindowOf(window)) page->Changed(row, text, ticked != 0);
}

// A key in a memo: its place (KeyboardEvent.code), the character the layout typed (0 for
// none), and its modifiers.
EMSCRIPTEN_KEEPALIVE void stripe_memo_key(int window, const char* code, int typed, int shift,
                                          int capsLock, int ctrlOrAlt) {
  auto* page = stripe::web::PageWindowOf(window);
  if (!page) return;
  stripe::MemoKey key;
  key.UsCharacter = stripe::UsCharacterOfKeyCode(code, shift != 0, capsLock != 0);
  key.Enter = std::string_view(code) == "Enter" || std::string_view(code) == "NumpadEnter";
  key.CtrlOrAlt = ctrlOrAlt != 0;
  if (typed > 0) key.Text = std::u32string(1, static_cast<char32_t>(typed));
  page->MemoKeyPressed(key);
}

EMSCRIPTEN_KEEPALIVE void stripe_key(int window, int escape) {
  if (auto* page = stripe::web::PageWindowOf(window)) page->KeyCommand(escape != 0);
}
}
