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

namespace {

// Before each line stripectl says of itself, as every command-line tool names itself.
constexpr std::string_view kProgramName = "stripectl: ";

}  // namespace

nlohmann::ordered_json FailureJson(const Failure& failure) {
  return Versioned(
      {{"error",
        {{"code", failure.Code},
         {"message", failure.Message},
         {"advice", failure.Advice.empty() ? nlohmann::ordered_json()
                                           : nlohmann::ordered_json(failure.Advice)}}}});
}

std::string FailureText(const Failure& failure) {
  const std::string text = std::string(kProgramName) + failure.Message;
  return failure.Advice.empty() ? text : text + " (" + failure.Advice + ")";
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
  out_ << ShownLines(line) << '\n' << std::flush;
  DrawProgressLocked();
}

void Console::Write(const std::string& bytes) {
  std::lock_guard lock(mutex_);
  out_ << bytes << std::flush;
}

void Console::Event(const nlohmann::ordered_json& object) {
  Out(JsonText(Versioned(object)));
}

void Console::Err(const std::string& line) {
  std::lock_guard lock(mutex_);
  ClearProgressLocked();
  err_ << ShownLines(line) << '\n' << std::flush;
  DrawProgressLocked();
}

void Console::Note(const std::string& text) {
  Err(std::string(kProgramName) + text);
}

void Console::Fail(const Failure& failure) {
  EndProgress();
  if (json_) {
    Out(JsonText(FailureJson(failure)));
  } else {
    Err(FailureText(failure));
  }
}

void Console::Progress(const std::string& node, int slot) {
  std::lock_guard lock(mutex_);
  if (progressLeftOut_) return;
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
