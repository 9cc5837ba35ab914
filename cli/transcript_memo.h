#pragma once

#include <string>
#include <vector>

#include "cli/console.h"
#include "core/key_source.h"
#include "core/swipe_check.h"
#include "core/translation.h"

namespace stripe::cli {

// Said in the user's language (Tr).
inline constexpr const char* kKeysLostMessage =
    Marked("keystrokes were lost (this machine fell behind the reader): swipe that card again");
// Where keystrokes were lost, among the verdicts of a station's record.
// TRANSLATORS: a short mark in capitals beside the verdicts "OK" and "FALHOU".
inline constexpr const char* kKeysLostMark = Marked("LOST");

// The tester's memo without a window: it keeps the text the swipe check reads and prints each
// line the memo would show. Typed lines are printed too, masked as a card is shown (see
// MaskedCardLine), unless a terminal already echoes them.
class TranscriptMemo final : public SwipeMemo {
 public:
  // `node`, when given, goes before every printed line (and into every JSON event), to tell
  // readers apart.
  TranscriptMemo(Console& console, bool echoTyped, std::string node = {})
      : console_(console),
        echoTyped_(echoTyped),
        node_(std::move(node)),
        prefix_(node_.empty() ? std::string() : node_ + ": ") {}

  std::string LastLine() const override;
  void AppendLine(const std::string& line) override;
  void Disable() override { disabled_ = true; }

  // One typed character, handed to the check before the memo takes it, as the window does.
  void Type(char key, SwipeCheck& check);
  // Types what the keys give until the test ends (the memo is disabled) or the keys run out.
  void TypeUntilDone(KeySource& keys, SwipeCheck& check);

  bool Disabled() const { return disabled_; }
  const std::vector<std::string>& Appended() const { return appended_; }
  // The verdicts given so far, "OK" or "FALHOU", in order.
  std::vector<std::string> Verdicts() const;
  // The verdicts, and kKeysLostMark where a card's keystrokes were lost, in order.
  const std::vector<std::string>& Marks() const { return marks_; }

 private:
  Console& console_;
  // As JSON: {"event": kind, "node": …, key: value}.
  void Tell(const char* kind, const char* key, const std::string& value);

  bool echoTyped_;
  std::string node_;
  std::string prefix_;
  std::string text_;
  std::string typedLine_;
  std::vector<std::string> appended_;
  std::vector<std::string> marks_;
  bool disabled_ = false;
};

}  // namespace stripe::cli
