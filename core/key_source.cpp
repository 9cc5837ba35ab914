#include "core/key_source.h"

namespace stripe {

std::optional<char> StreamKeySource::Next() {
  for (;;) {
    const int c = in_.get();
    if (c == std::char_traits<char>::eof()) return std::nullopt;
    // A terminal or a pipe ends lines with \n, a file from Windows with \r\n: each is one Enter.
    const bool wasCarriageReturn = afterCarriageReturn_;
    afterCarriageReturn_ = c == '\r';
    if (c == '\n' && wasCarriageReturn) continue;
    if (c == '\n' || c == '\r') return '\r';
    return static_cast<char>(c);
  }
}

}  // namespace stripe
