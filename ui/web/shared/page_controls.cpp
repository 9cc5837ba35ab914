#include "ui/web/shared/page_controls.h"

#include <emscripten.h>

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

val Make(const char* tag) {
  return Document().call<val>("createElement", std::string(tag));
}

std::string Px(int pixels) {
  return std::to_string(pixels) + "px";
}

void Place(val element, const Box& box) {
  val style = element["style"];
  style.set("position", std::string("absolute"));
  style.set("left", Px(box.Left));
  style.set("top", Px(box.Top));
  if (box.Width > 0) style.set("width", Px(box.Width));
  if (box.Height > 0) style.set("height", Px(box.Height));
}

// A caption's text without its "&", and the letter after it, the access key ("&&" is an "&").
struct Caption {
  std::string Text;
  std::string Key;
  std::size_t KeyAt = std::string::npos;
};

Caption CaptionOf(const std::string& caption) {
  Caption shown;
  for (std::size_t i = 0; i < caption.size(); ++i) {
    if (caption[i] == '&' && i + 1 < caption.size()) {
      ++i;
      if (caption[i] != '&' && shown.Key.empty()) {
        shown.KeyAt = shown.Text.size();
        // The letter whole, though it be more than one byte ("É").
        std::size_t end = i + 1;
        while (end < caption.size() && (static_cast<unsigned char>(caption[end]) & 0xC0) == 0x80) {
          ++end;
        }
        shown.Key = caption.substr(i, end - i);
      }
    }
    shown.Text += caption[i];
  }
  return shown;
}

// The caption into the element, its access letter underlined, as the desktop draws it.
void Label(val element, const std::string& caption) {
  const Caption shown = CaptionOf(caption);
  if (shown.Key.empty()) {
    element.set("textContent", shown.Text);
    return;
  }
  element.call<void>("append", shown.Text.substr(0, shown.KeyAt));
  val letter = Make("u");
  letter.set("textContent", shown.Key);
  element.call<void>("append", letter);
  element.call<void>("append", shown.Text.substr(shown.KeyAt + shown.Key.size()));
}

void AccessKey(val element, const std::string& caption) {
  const Caption shown = CaptionOf(caption);
  if (!shown.Key.empty()) element.set("accessKey", shown.Key);
}

void Font(val element, ControlFont font) {
  const FontLook& look = LookOf(font);
  std::string families;
  for (const std::string& family : look.Families) {
    families += (families.empty() ? "\"" : ", \"") + family + "\"";
  }
  families += look.Monospace ? ", monospace" : ", sans-serif";
  element["style"].set("fontFamily", families);
  element["style"].set("fontSize", Px(look.PixelHeight));
}

// The key names every key box lists, once in the page.
void KeyNameList() {
  if (!Document().call<val>("getElementById", std::string("stripe-key-names")).isNull()) return;
  val list = Make("datalist");
  list.set("id", std::string("stripe-key-names"));
  for (const std::string& name : KeyNames()) {
    val option = Make("option");
    option.set("value", name);
    list.call<void>("append", option);
  }
  Document()["body"].call<void>("append", list);
}

void Listen(val element, const char* type, int window, int row) {
  val::module_property("stripeListen")(element, std::string(type), window, row);
}

val ElementOf(const ControlRow& row) {
  switch (row.Kind) {
    case ControlKind::Group: {
      val group = Make("fieldset");
      val legend = Make("legend");
      Label(legend, row.Caption);
      group.call<void>("append", legend);
      return group;
    }
    case ControlKind::Label: {
      val label = Make("span");
      Label(label, row.Caption);
      label["style"].set("whiteSpace", std::string(row.Wraps ? "normal" : "nowrap"));
      return label;
    }
    case ControlKind::Button: {
      val button = Make("button");
      Label(button, row.Caption);
      AccessKey(button, row.Caption);
      return button;
    }
    case ControlKind::CheckBox: {
      val label = Make("label");
      val box = Make("input");
      box.set("type", std::string("checkbox"));
      label.call<void>("append", box);
      val text = Make("span");
      Label(text, row.Caption);
      label.call<void>("append", text);
      AccessKey(box, row.Caption);
      return label;
    }
    case ControlKind::KeyBox: {
      KeyNameList();
      val box = Make("input");
      box.call<void>("setAttribute", std::string("list"), std::string("stripe-key-names"));
      box.set("spellcheck", false);
      box.set("autocomplete", std::string("off"));
      return box;
    }
    case ControlKind::Memo: {
      val memo = Make("textarea");
      memo.set("spellcheck", false);
      memo.set("value", row.Caption);
      return memo;
    }
    case ControlKind::CodeBox: {
      val box = Make("input");
      box.set("readOnly", true);
      return box;
    }
    case ControlKind::Image: {
      val image = Make("img");
      image.set("src", row.Image + ".png");
      image.set("srcset", row.Image + "@2x.png 2x");
      image.set("alt", std::string(""));
      return image;
    }
    case ControlKind::ChoiceBox: {
      val box = Make("select");
      for (const std::string& choice : row.Choices) {
        val option = Make("option");
        option.set("textContent", choice);
        box.call<void>("append", option);
      }
      return box;
    }
    case ControlKind::TextView: {
      val view = Make("textarea");
      view.set("readOnly", true);
      return view;
    }
  }
  return Make("span");
}

// The element a control's state and focus are in: a check box's input within its label.
val Input(val element) {
  if (element["tagName"].as<std::string>() == "LABEL") {
    return element.call<val>("querySelector", std::string("input"));
  }
  return element;
}

}  // namespace

PageWindow::PageWindow(const WindowTable& table, CommandHandler onCommand, EditHandler onEdit)
    : table_(table),
      onCommand_(std::move(onCommand)),
      onEdit_(std::move(onEdit)),
      frame_(Make("div")) {
  id_ = static_cast<int>(Windows().size());
  Windows().push_back(this);
  // The page's tab is named after its main window, the first made.
  if (id_ == 0) Document().set("title", table.Title);
  frame_.set("className", std::string("stripe-window"));
  frame_.set("id", table.ObjectName);
  frame_.call<void>("setAttribute", std::string("role"), std::string("dialog"));
  frame_.call<void>("setAttribute", std::string("aria-label"), table.Title);
  Font(frame_, ControlFont::Dialog);
  val title = Make("div");
  title.set("className", std::string("stripe-title"));
  title.set("textContent", table.Title);
  frame_.call<void>("append", title);

  if (!table.Menus.empty()) {
    val bar = Make("div");
    bar.set("className", std::string("stripe-menubar"));
    bar.call<void>("setAttribute", std::string("role"), std::string("menubar"));
    if (!table.MenuBarName.empty())
      bar.call<void>("setAttribute", std::string("data-name"), table.MenuBarName);
    for (std::size_t m = 0; m < table.Menus.size(); ++m) {
      const MenuRow& menu = table.Menus[m];
      val entry = Make("details");
      entry.set("className", std::string("stripe-menu"));
      val summary = Make("summary");
      Label(summary, menu.Caption);
      AccessKey(summary, menu.Caption);
      summary.call<void>("setAttribute", std::string("data-name"), menu.Name);
      entry.call<void>("append", summary);
      val items = Make("div");
      items.call<void>("setAttribute", std::string("role"), std::string("menu"));
      for (std::size_t i = 0; i < menu.Items.size(); ++i) {
        const MenuItemRow& item = menu.Items[i];
        if (item.Caption.empty()) {
          items.call<void>("append", Make("hr"));
          continue;
        }
        val button = Make("button");
        button.call<void>("setAttribute", std::string("role"), std::string("menuitem"));
        button.call<void>("setAttribute", std::string("data-name"), item.Name);
        Label(button, item.Caption);
        AccessKey(button, item.Caption);
        val::module_property("stripeListenMenu")(button, entry, id_, static_cast<int>(m),
                                                 static_cast<int>(i));
        items.call<void>("append", button);
      }
      entry.call<void>("append", items);
      bar.call<void>("append", entry);
    }
    frame_.call<void>("append", bar);
  }

  val client = Make("div");
  client.set("className", std::string("stripe-client"));
  client["style"].set("position", std::string("relative"));
  client["style"].set("width", Px(table.ClientWidth));
  client["style"].set("height", Px(table.ClientHeight));
  frame_.call<void>("append", client);

  for (std::size_t i = 0; i < table.Controls.size(); ++i) {
    const ControlRow& row = table.Controls[i];
    val element = ElementOf(row);
    if (!row.Name.empty()) element.call<void>("setAttribute", std::string("data-name"), row.Name);
    Place(element, row.Place);
    Font(element, row.Font);
    val input = Input(element);
    input.set("tabIndex", row.TabStop ? 0 : -1);
    if (row.Hidden) element["style"].set("display", std::string("none"));
    if (row.Disabled) input.set("disabled", true);
    if (row.TypingLimit > 0) input.set("maxLength", row.TypingLimit);
    if (row.Covers) element["style"].set("zIndex", 1);
    const int index = static_cast<int>(i);
    if (row.Kind == ControlKind::Button) Listen(element, "click", id_, index);
    if (row.Kind == ControlKind::ChoiceBox) Listen(element, "change", id_, index);
    if (IsSettingsEdit(row))
      Listen(input, row.Kind == ControlKind::KeyBox ? "input" : "change", id_, index);
    (row.Parent == kClientArea ? client : rows_.at(static_cast<std::size_t>(row.Parent)))
        .call<void>("append", element);
    rows_.push_back(element);
  }
  val::module_property("stripeListenKeys")(frame_, id_);
  Document()["body"].call<void>("append", frame_);
  if (!table.FirstFocus.empty()) {
    if (const ControlRow* first = FindControl(table, table.FirstFocus)) {
      Input(rows_.at(static_cast<std::size_t>(first - table.Controls.data()))).call<void>("focus");
    }
  }
}

PageWindow::~PageWindow() {
  Windows().at(static_cast<std::size_t>(id_)) = nullptr;
  frame_.call<void>("remove");
}

val PageWindow::Of(ControlRole role, int slot, int position) const {
  return Input(rows_.at(RowOfRole(table_, role, slot, position)));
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
