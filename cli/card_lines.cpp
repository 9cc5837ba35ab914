/*
 * Turns raw input bytes into bounded lines, and a line into a card's tracks. Bytes pass through
 * Feed into a queue that Next empties, with End closing a last line that had no break. CardGiven
 * picks its line from the argument or the stream, and text that does not parse becomes a usage
 * failure.
 */
#include "cli/card_lines.h"

#include "app/test_plan.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {

std::optional<std::string> BoundedLine(std::istream& in) {
  LineSplitter lines;
  bool ended = false;
  // One byte at a time, so that nothing after the line break is taken from the stream.
  for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
    const char byte = static_cast<char>(c);
    lines.Feed(std::string_view(&byte, 1));
    if (auto line = lines.Next(ended)) return line;
  }
  lines.End();
  return lines.Next(ended);
}

void LineSplitter::Feed(std::string_view bytes) {
  for (const char c : bytes) {
    if (c == '\n') {
      if (!line_.empty() && line_.back() == '\r') line_.pop_back();
      lines_.push_back(std::move(line_));
      line_.clear();
      any_ = false;
      continue;
    }
    // Set for dropped bytes too. After "a\n" it is false, so End adds no empty second line.
    any_ = true;
    if (line_.size() < kLongestInputLine) line_ += c;
  }
}

void LineSplitter::End() {
  if (any_) Feed("\n");
  ended_ = true;
}

std::optional<std::string> LineSplitter::Next(bool& ended) {
  // Lines still queued after End come out first.
  ended = ended_ && lines_.empty();
  if (lines_.empty()) return std::nullopt;
  std::string line = std::move(lines_.front());
  lines_.pop_front();
  return line;
}

std::optional<CardTracks> CardOfLine(const std::string& line) {
  // A test's name is tried before the text is parsed as tracks.
  if (const TestPlan* plan = FindTestPlan(line)) return TestCard(plan->Mode);
  return ParseCard(line);
}

std::string CardAsShown(const std::string& line) {
  return FindTestPlan(line) ? line : CardLineShown(line);
}

std::string NotACardText(const std::string& line) {
  return Fill(Tr("not a card: {1} (write it as %<track 1>? and/or ;<track 2>?)"),
              {CardLineShown(line)});
}

Expected<GivenCard> CardGiven(const std::string& option, const std::string& written,
                              std::istream& in) {
  const auto line = written == "-" ? BoundedLine(in) : std::optional<std::string>(written);
  if (!line) {
    return UsageFailure(Fill(Tr("{1} is -, and standard input holds no line"), {option}));
  }
  auto tracks = CardOfLine(*line);
  if (!tracks) return UsageFailure(NotACardText(*line));
  return GivenCard{*line, std::move(*tracks)};
}

}  // namespace stripe::cli
