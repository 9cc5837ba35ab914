#include "core/recorded_layout.h"

#include <nlohmann/json.hpp>

#include "core/key_positions.h"
#include "core/us_keyboard.h"

namespace stripe {
namespace {

using nlohmann::json;

// Longer than any character a key types, or an accent shown alone: a recording's text over it
// is no layout's.
constexpr std::size_t kLongestOutput = 16;
// More layouts than any page offers, and the bounds of each of them.
constexpr std::size_t kMostLayouts = 64;
constexpr std::size_t kLongestName = 64;

class RecordedPlayer final : public KeyboardLayout {
 public:
  explicit RecordedPlayer(RecordedLayout recorded) : recorded_(std::move(recorded)) {}

  std::string Name() const override { return recorded_.Name; }
  void Reset() override { pending_.reset(); }
  LayoutOutput Press(Keystroke key) override {
    const auto alone = recorded_.Alone.find(key);
    LayoutOutput output = alone != recorded_.Alone.end() ? alone->second : LayoutOutput{};
    if (!pending_) {
      if (output.Dead) pending_ = key;
      return output;
    }
    if ((key.Modifiers & kCtrl) != 0 && recorded_.CtrlKeepsDeadKey) return output;
    const auto after = recorded_.AfterDeadKey.find({*pending_, key});
    if (after != recorded_.AfterDeadKey.end()) output = after->second;
    pending_.reset();
    if (output.Dead) pending_ = key;
    return output;
  }

 private:
  RecordedLayout recorded_;
  std::optional<Keystroke> pending_;
};

json OutputJson(Keystroke key, const LayoutOutput& output) {
  json row = json::array({key.Modifiers, key.Usage, output.Text});
  if (output.Dead) row.push_back(output.DeadText);
  return row;
}

bool IsReaderKeystroke(const json& modifiers, const json& usage, Keystroke& key) {
  if (!modifiers.is_number_unsigned() || !usage.is_number_unsigned()) return false;
  const auto m = modifiers.get<std::uint64_t>();
  const auto u = usage.get<std::uint64_t>();
  if (m > (kCtrl | kShift) || u > 0xFF || !PcScanCode(static_cast<std::uint8_t>(u))) {
    return false;
  }
  key = {static_cast<std::uint8_t>(m), static_cast<std::uint8_t>(u)};
  return true;
}

bool IsShortText(const json& text) {
  return text.is_string() && text.get_ref<const std::string&>().size() <= kLongestOutput;
}

// A row's output from its element `at` on: its text, and the accent of a dead key.
bool ReadOutput(const json& row, std::size_t at, LayoutOutput& output) {
  if (row.size() != at + 1 && row.size() != at + 2) return false;
  if (!IsShortText(row[at])) return false;
  output.Text = row[at].get<std::string>();
  output.Dead = row.size() == at + 2;
  if (output.Dead) {
    if (!IsShortText(row[at + 1])) return false;
    output.DeadText = row[at + 1].get<std::string>();
  }
  return true;
}

bool ReadLayout(const json& object, RecordedLayout& layout) {
  if (!object.is_object()) return false;
  const auto name = object.find("name");
  const auto keeps = object.find("ctrl_keeps_dead_key");
  const auto alone = object.find("alone");
  const auto after = object.find("after_dead_key");
  if (name == object.end() || !name->is_string() || keeps == object.end() || !keeps->is_boolean() ||
      alone == object.end() || !alone->is_array() || after == object.end() || !after->is_array()) {
    return false;
  }
  layout.Name = name->get<std::string>();
  if (layout.Name.empty() || layout.Name.size() > kLongestName) return false;
  layout.CtrlKeepsDeadKey = keeps->get<bool>();
  for (const json& row : *alone) {
    Keystroke key;
    LayoutOutput output;
    if (!row.is_array() || row.size() < 3 || !IsReaderKeystroke(row[0], row[1], key) ||
        !ReadOutput(row, 2, output)) {
      return false;
    }
    layout.Alone[key] = std::move(output);
  }
  for (const json& row : *after) {
    Keystroke dead;
    Keystroke key;
    LayoutOutput output;
    if (!row.is_array() || row.size() < 5 || !IsReaderKeystroke(row[0], row[1], dead) ||
        !IsReaderKeystroke(row[2], row[3], key) || !ReadOutput(row, 4, output)) {
      return false;
    }
    layout.AfterDeadKey[{dead, key}] = std::move(output);
  }
  return true;
}

}  // namespace

std::vector<Keystroke> RecordedKeystrokes() {
  std::vector<Keystroke> keys;
  for (std::uint8_t modifiers : {std::uint8_t{0}, kShift, kCtrl, std::uint8_t{kCtrl | kShift}}) {
    // The reader's keys are those a PC keyboard has a place for.
    for (int usage = 0; usage <= 0xFF; ++usage) {
      if (PcScanCode(static_cast<std::uint8_t>(usage))) {
        keys.push_back({modifiers, static_cast<std::uint8_t>(usage)});
      }
    }
  }
  return keys;
}

RecordedLayout RecordLayout(KeyboardLayout& layout) {
  RecordedLayout recorded;
  recorded.Name = layout.RecordedName();
  const std::vector<Keystroke> keys = RecordedKeystrokes();
  for (Keystroke key : keys) {
    layout.Reset();
    recorded.Alone[key] = layout.Press(key);
  }
  for (const auto& [dead, deadOutput] : recorded.Alone) {
    if (!deadOutput.Dead) continue;
    for (Keystroke key : keys) {
      if ((key.Modifiers & kCtrl) != 0) continue;
      layout.Reset();
      layout.Press(dead);
      LayoutOutput output = layout.Press(key);
      if (output != recorded.Alone[key]) recorded.AfterDeadKey[{dead, key}] = std::move(output);
    }
  }
  // A Ctrl'd key between a dead key and one it makes an accented letter with: whether the
  // letter still comes accented.
  for (const auto& [pair, composed] : recorded.AfterDeadKey) {
    if (composed.Dead || composed.Text.empty()) continue;
    layout.Reset();
    layout.Press(pair.first);
    layout.Press({kCtrl, 0x04});
    recorded.CtrlKeepsDeadKey = layout.Press(pair.second) == composed;
    break;
  }
  layout.Reset();
  return recorded;
}

std::unique_ptr<KeyboardLayout> PlayRecordedLayout(RecordedLayout recorded) {
  return std::make_unique<RecordedPlayer>(std::move(recorded));
}

std::string RecordedLayoutsJson(const std::vector<RecordedLayout>& layouts) {
  json all = json::array();
  for (const RecordedLayout& layout : layouts) {
    json alone = json::array();
    for (const auto& [key, output] : layout.Alone) alone.push_back(OutputJson(key, output));
    json after = json::array();
    for (const auto& [pair, output] : layout.AfterDeadKey) {
      json row = json::array({pair.first.Modifiers, pair.first.Usage});
      for (json& part : OutputJson(pair.second, output)) row.push_back(std::move(part));
      after.push_back(std::move(row));
    }
    all.push_back({{"name", layout.Name},
                   {"ctrl_keeps_dead_key", layout.CtrlKeepsDeadKey},
                   {"alone", std::move(alone)},
                   {"after_dead_key", std::move(after)}});
  }
  return all.dump(-1, ' ', false, json::error_handler_t::replace);
}

std::optional<std::vector<RecordedLayout>> ReadRecordedLayouts(std::string_view text,
                                                               std::string& error) {
  const json all = json::parse(text, nullptr, false);
  if (all.is_discarded() || !all.is_array()) {
    error = "not a JSON array of layouts";
    return std::nullopt;
  }
  if (all.size() > kMostLayouts) {
    error = "more layouts than a page offers";
    return std::nullopt;
  }
  std::vector<RecordedLayout> layouts;
  for (const json& object : all) {
    RecordedLayout layout;
    if (!ReadLayout(object, layout)) {
      error = "layout " + std::to_string(layouts.size() + 1) + " is no recorded layout";
      return std::nullopt;
    }
    layouts.push_back(std::move(layout));
  }
  return layouts;
}

std::optional<std::size_t> RecognizeLayout(const std::map<std::string, std::string>& keyMap,
                                           const std::vector<RecordedLayout>& layouts) {
  // The map's keys that the reader has, by their usage: the same for every layout asked.
  std::vector<std::pair<Keystroke, const std::string*>> typedAt;
  for (const auto& [code, typed] : keyMap) {
    if (const auto usage = UsageOfKeyCode(code)) typedAt.push_back({{0, *usage}, &typed});
  }
  for (std::size_t index = 0; index < layouts.size(); ++index) {
    std::size_t agreed = 0;
    bool differs = false;
    for (const auto& [key, typed] : typedAt) {
      const auto alone = layouts[index].Alone.find(key);
      if (alone == layouts[index].Alone.end() || alone->second.Dead) continue;
      if (alone->second.Text == *typed) {
        ++agreed;
      } else {
        differs = true;
        break;
      }
    }
    if (!differs && agreed > 0) return index;
  }
  return std::nullopt;
}

}  // namespace stripe
