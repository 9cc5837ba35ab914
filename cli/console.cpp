#include "cli/console.h"

#include <string_view>

#include "core/outside_text.h"
#include "core/reader_settings.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {

nlohmann::ordered_json Versioned(const nlohmann::ordered_json& object) {
  nlohmann::ordered_json versioned{{"version", kJsonVersion}};
  for (const auto& [key, value] : object.items()) versioned[key] = value;
  return versioned;
}

nlohmann::ordered_json ErrorJson(int code, const std::string& message) {
  constexpr std::string_view kName = "stripectl: ";
  const std::string text = message.rfind(kName, 0) == 0 ? message.substr(kName.size()) : message;
  return Versioned({{"error", {{"code", code}, {"message", text}}}});
}

namespace {

void MakeValid(nlohmann::ordered_json& json) {
  if (json.is_string()) {
    const auto& text = json.get_ref<const std::string&>();
    if (!IsUtf8(text)) json = ShownText(text, std::string::npos);
    return;
  }
  if (json.is_object()) {
    nlohmann::ordered_json valid = nlohmann::ordered_json::object();
    for (auto& [key, value] : json.items()) {
      MakeValid(value);
      valid[IsUtf8(key) ? key : ShownText(key)] = value;
    }
    json = std::move(valid);
    return;
  }
  if (json.is_array()) {
    for (auto& value : json) MakeValid(value);
  }
}

}  // namespace

std::string JsonText(const nlohmann::ordered_json& json, int indent) {
  nlohmann::ordered_json valid = json;
  MakeValid(valid);
  return valid.dump(indent);
}

bool RedrawsInPlace(bool errIsTerminal, const char* term) {
  return errIsTerminal && !(term != nullptr && std::string_view(term) == "dumb");
}

void Console::Out(const std::string& line) {
  std::lock_guard lock(mutex_);
  ClearProgressLocked();
  wroteOut_ = true;
  out_ << ShownLines(line) << '\n' << std::flush;
  DrawProgressLocked();
}

void Console::Write(const std::string& bytes) {
  std::lock_guard lock(mutex_);
  wroteOut_ = true;
  out_ << bytes << std::flush;
}

void Console::Event(const nlohmann::ordered_json& object) {
  Out(JsonText(Versioned(object)));
}

bool Console::WroteOut() {
  std::lock_guard lock(mutex_);
  return wroteOut_;
}

std::string Console::LastErr() {
  std::lock_guard lock(mutex_);
  return lastErr_;
}

void Console::Err(const std::string& line) {
  std::lock_guard lock(mutex_);
  ClearProgressLocked();
  lastErr_ = ShownLines(line);
  err_ << lastErr_ << '\n' << std::flush;
  DrawProgressLocked();
}

void Console::Progress(const std::string& node, int slot) {
  std::lock_guard lock(mutex_);
  if (!errIsTerminal_) {
    const std::string shown = ShownText(node);
    err_ << (slot == kSwitchesSlot ? Fill(Tr("{1}: switches sent"), {shown})
                                   : Fill(Tr("{1}: slot {2} sent"), {shown, std::to_string(slot)}))
         << '\n'
         << std::flush;
    return;
  }
  ClearProgressLocked();
  // A reader whose last report went out leaves the display; its result line follows.
  if (slot == kSwitchesSlot) {
    progress_.erase(node);
  } else {
    progress_[node] = slot;
  }
  DrawProgressLocked();
}

void Console::EndProgress() {
  std::lock_guard lock(mutex_);
  ClearProgressLocked();
  progress_.clear();
}

// A terminal shows one line per reader in progress, below everything else, redrawn in
// place: the lines are taken back (cursor up, erase to the end) before anything is printed.
void Console::DrawProgressLocked() {
  if (!errIsTerminal_) return;
  for (const auto& [node, slot] : progress_) {
    err_ << ShownText(node) << "  " << std::string(static_cast<std::size_t>(slot), '#')
         << std::string(static_cast<std::size_t>(kSwitchesSlot - slot), '.') << "  " << slot << "/"
         << kSwitchesSlot << '\n';
  }
  shownLines_ = progress_.size();
  err_ << std::flush;
}

void Console::ClearProgressLocked() {
  if (shownLines_ == 0) return;
  err_ << "\x1b[" << shownLines_ << "F\x1b[J" << std::flush;
  shownLines_ = 0;
}

}  // namespace stripe::cli
