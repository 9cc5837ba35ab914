#pragma once

#include <string>
#include <string_view>

namespace stripe {

// Text with its control characters made visible: Enter as "⏎", Tab as "⇥", another as
// "^" and its letter (Ctrl+J as "^J").
std::string VisibleText(std::string_view text);
// The same between single quotes, as the advice and stripectl name a key's text: "';'".
std::string QuotedText(std::string_view text);

}  // namespace stripe
