#include "core/card_mask.h"

#include <cstddef>

#include "core/card_tracks.h"

namespace stripe {
namespace {

constexpr std::size_t kShortestAccount = 12;
constexpr std::size_t kLongestAccount = 19;
constexpr std::size_t kKeptFirst = 6;
constexpr std::size_t kKeptLast = 4;
constexpr char kMask = '*';

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool OneDigitRepeated(std::string_view line) {
  char seen = '\0';
  for (char c : line) {
    if (!IsDigit(c)) continue;
    if (seen != '\0' && c != seen) return false;
    seen = c;
  }
  return true;
}

}  // namespace

std::string MaskedCardLine(std::string_view line) {
  std::string masked(line);
  // No longer than a card can be: a line of one digit repeated past that is no test card.
  if (line.size() <= kLongestCardLine && OneDigitRepeated(line)) return masked;
  bool accountSeen = false;
  std::size_t at = 0;
  while (at < masked.size()) {
    if (!IsDigit(masked[at])) {
      ++at;
      continue;
    }
    std::size_t end = at;
    while (end < masked.size() && IsDigit(masked[end])) ++end;
    const std::size_t length = end - at;
    // No track holds a lower-case letter: digits in such a word ("track2", "tracks12") are
    // the user's text, not a card's.
    if (at > 0 && masked[at - 1] >= 'a' && masked[at - 1] <= 'z') {
      at = end;
      continue;
    }
    const bool account = !accountSeen && length >= kShortestAccount && length <= kLongestAccount;
    accountSeen = accountSeen || account;
    const std::size_t from = account ? at + kKeptFirst : at;
    const std::size_t to = account ? end - kKeptLast : end;
    masked.replace(from, to - from, to - from, kMask);
    at = end;
  }
  return masked;
}

}  // namespace stripe
