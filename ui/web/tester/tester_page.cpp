/*
 * Connects the tester's controller to the controls of a web page. Commands from the page window
 * and keys typed in the memo go to the controller, which calls back through the view methods to
 * change the page. The memo's text is kept in the page element itself and read from there each
 * time.
 */
#include "ui/web/tester/tester_page.h"

#include "app/window_tables.h"
#include "core/memo_lines.h"

using emscripten::val;

namespace stripe::web {

std::string PageMemo::LastLine() const {
  return stripe::LastLine(memo_["value"].as<std::string>());
}

void PageMemo::AppendLine(const std::string& line) {
  const std::string text = memo_["value"].as<std::string>();
  memo_.set("value", text + LineInsertion(text, line));
  // The last verdicts and "Fim do Teste" stay in sight, the caret after them.
  memo_.set("scrollTop", memo_["scrollHeight"]);
  // The length is read back from the page, whose strings count UTF-16 units; the UTF-8 byte count
  // of `text` would overshoot after an accented letter.
  const int end = memo_["value"]["length"].as<int>();
  memo_.call<void>("setSelectionRange", end, end);
}

// The header's member order matters: memo_ takes its element from window_, which must be built
// before it.
TesterPage::TesterPage(ReaderLink& link, Sleeper& sleeper, Notifier& notifier,
                       SettingsPlaces settingsPlaces)
    : controller_(*this, link, sleeper, notifier, std::move(settingsPlaces)),
      window_(TesterWindowTable(), [this](WindowCommand command) { controller_.Run(command); }),
      memo_(window_.Of(ControlRole::Memo)) {
  window_.TakeMemoKeys([this](const MemoKey& key) { controller_.KeyTyped(key); });
}

// Also undoes PageMemo::Disable, so that a cleared memo takes typing again.
void TesterPage::ClearMemo() {
  val memo = window_.Of(ControlRole::Memo);
  memo.set("disabled", false);
  memo.set("value", std::string());
}

void TesterPage::FocusMemo() {
  window_.Focus(ControlRole::Memo);
}

void TesterPage::InsertTyped(char32_t character) {
  // A line break is the page's own "\n"; the character goes in at the caret, as typed.
  const val text = val::global("String").call<val>(
      "fromCodePoint", static_cast<int>(character == U'\r' ? U'\n' : character));
  // Replaces the selection, or inserts at the caret when nothing is selected; "end" leaves the
  // caret after the new text.
  val memo = window_.Of(ControlRole::Memo);
  memo.call<void>("setRangeText", text, memo["selectionStart"], memo["selectionEnd"],
                  std::string("end"));
}

void TesterPage::ShowPanelEntry(int slot, int position, const StoredKeystroke& entry) {
  window_.Of(ControlRole::Ctrl, slot, position).set("checked", entry.Ctrl);
  window_.Of(ControlRole::Shift, slot, position).set("checked", entry.Shift);
  window_.Of(ControlRole::Code, slot, position).set("value", entry.Name);
}

void TesterPage::ShowPanelSwitch(int bit, bool ticked) {
  window_.Of(ControlRole::Switch, 0, bit).set("checked", ticked);
}

}  // namespace stripe::web
