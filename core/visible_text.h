#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace stripe {

// Text with its control characters made visible: Enter as "⏎", Tab as "⇥", another as
// "^" and its letter (Ctrl+J as "^J").
std::string VisibleText(std::string_view text);
// The same between single quotes, as the advice and stripectl name a key's text: "';'".
std::string QuotedText(std::string_view text);

// The columns UTF-8 text takes: its characters, not its bytes, so that an accented label
// lines up with the others.
std::size_t TextWidth(std::string_view text);

}  // namespace stripe
