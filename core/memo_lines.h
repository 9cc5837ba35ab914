#pragma once

#include <string>
#include <string_view>

namespace stripe {

// The memo's last line: the text after the last line break, or, when the text ends with a
// break, the line before it; empty for an empty text.
std::string LastLine(std::string_view text);

// What appending a line inserts at the end of the text: the line and a break after an empty
// text or a break, else a break and the line.
std::string LineInsertion(std::string_view text, std::string_view line);

}  // namespace stripe
