#include "cli/transcript_memo.h"

#include "core/card_tracks.h"
#include "core/memo_lines.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {

std::string TranscriptMemo::LastLine() const {
  return stripe::LastLine(text_);
}

void TranscriptMemo::Tell(const char* kind, const char* key, const std::string& value) {
  nlohmann::ordered_json event{{"event", kind}};
  if (!node_.empty()) event["node"] = node_;
  event[key] = value;
  console_.Event(event);
}

void TranscriptMemo::AppendLine(const std::string& line) {
  text_ += LineInsertion(text_, line);
  appended_.push_back(line);
  if (console_.Json()) {
    Tell("said", "text", line);
  } else {
    console_.Out(prefix_ + line);
  }
}

void TranscriptMemo::TypeUntilDone(KeySource& keys, SwipeCheck& check) {
  while (!disabled_) {
    const auto key = keys.Next();
    if (!key) return;
    Type(*key, check);
  }
  keys.Finish();
}

void TranscriptMemo::Type(char key, SwipeCheck& check) {
  if (disabled_) return;
  if (key == kKeysLost) {
    // A line with keystrokes missing would blame a good card: it is dropped unjudged, with
    // the rest of its card, and the card is asked for again.
    text_.erase(text_.size() - typedLine_.size());
    typedLine_.clear();
    check.DiscardCard();
    marks_.push_back(kKeysLostMark);
    const std::string lost = Tr(kKeysLostMessage);
    console_.Err((prefix_.empty() ? std::string("stripectl: ") : prefix_) + lost);
    if (console_.Json()) Tell("keys_lost", "message", lost);
    return;
  }
  if (key == kEnterKey) {
    // The line as typed goes out before the verdict the check prints for it, masked: a
    // terminal, a pipe or a bench's log is no place for a customer's card.
    if (echoTyped_ && !typedLine_.empty()) {
      if (console_.Json()) {
        Tell("typed", "line", CardLineShown(typedLine_));
      } else {
        console_.Out(prefix_ + CardLineShown(typedLine_));
      }
    }
    typedLine_.clear();
  }
  const SwipeOutcome outcome =
      TypeIntoMemo(static_cast<unsigned char>(key), check, *this, [this, key](char32_t) {
        text_ += key == kEnterKey ? '\n' : key;
        if (key != kEnterKey) typedLine_ += key;
      });
  if (outcome.Card != SwipeOutcome::Verdict::None) {
    marks_.push_back(outcome.Card == SwipeOutcome::Verdict::Ok ? kCardOk : kCardFailed);
    if (console_.Json()) Tell("verdict", "verdict", marks_.back());
  }
}

std::vector<std::string> TranscriptMemo::Verdicts() const {
  std::vector<std::string> verdicts;
  for (const std::string& mark : marks_) {
    if (mark != kKeysLostMark) verdicts.push_back(mark);
  }
  return verdicts;
}

}  // namespace stripe::cli
