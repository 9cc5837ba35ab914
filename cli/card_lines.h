#pragma once

#include <cstddef>
#include <deque>
#include <istream>
#include <optional>
#include <string>
#include <string_view>

#include "cli/outcome.h"
#include "core/card_tracks.h"

// A card as the command line and the virtual reader's input give it.
namespace stripe::cli {

// The longest line of input kept: far more than a card (kLongestCardLine), so that what is
// shown of a longer one says what it was; the rest of such a line is read and dropped, and
// nothing an input holds (a 10 MB line, a binary file) is kept whole.
inline constexpr std::size_t kLongestInputLine = 4096;

// The next line of `in` without its line break (CRLF too), no longer than kLongestInputLine;
// nothing at the input's end.
std::optional<std::string> BoundedLine(std::istream& in);

// Lines cut from bytes as they come (a pipe, a terminal), each bounded as BoundedLine
// bounds it, so that no input (a 10 MB line, a binary file) is ever held whole.
class LineSplitter {
 public:
  void Feed(std::string_view bytes);
  // The input ended: what is left of a line without its line break is a line too.
  void End();
  // The next whole line, if one came; `ended` once none ever will.
  std::optional<std::string> Next(bool& ended);

 private:
  std::string line_;  // the line under way, kept to kLongestInputLine
  bool any_ = false;  // the line under way has begun
  bool ended_ = false;
  std::deque<std::string> lines_;
};

// A test's name for its test card, or the card written as its tracks (%<track 1>? and/or
// ;<track 2>?); nothing for other text.
std::optional<CardTracks> CardOfLine(const std::string& line);

// Such a card as it may be shown: a test's name as it is, a card masked as a receipt shows it.
std::string CardAsShown(const std::string& line);

// What says `line` is no card (shown bounded and masked: CardLineShown), and how one is
// written.
std::string NotACardText(const std::string& line);

// The card a command line names (its `option`: CARD, --card): as written, or for "-" the
// first line of standard input, so that a card's number need not be in the command line,
// where every user of the machine can read it (/proc/PID/cmdline). A usage failure for no
// line and for a line that is no card.
struct GivenCard {
  std::string Line;
  CardTracks Tracks;
};
Expected<GivenCard> CardGiven(const std::string& option, const std::string& written,
                              std::istream& in);

}  // namespace stripe::cli
