#include "transcript_memo.h"

#include "memo_lines.h"

namespace stripe::cli {

std::string TranscriptMemo::LastLine() const {
  return tester::LastLine(text_);
}

void TranscriptMemo::AppendLine(const std::string& line) {
  text_ += tester::LineInsertion(text_, line);
  appended_.push_back(line);
  console_.Out(line);
}

void TranscriptMemo::Type(char key, tester::SwipeCheck& check) {
  if (disabled_) return;
  if (key != tester::kEnterKey) {
    text_ += key;
    typedLine_ += key;
    return;
  }
  if (echoTyped_ && !typedLine_.empty()) console_.Out(typedLine_);
  typedLine_.clear();
  check.KeyPress(key, *this);
  if (!disabled_) text_ += '\n';
}

}  // namespace stripe::cli
