#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text that came from outside the programs (a device's own strings, file names, arguments,
// lines of a card's input) as they may show it: on a terminal, in a message, in JSON. Such
// text may hold anything: bytes a terminal obeys, bytes that are not UTF-8 (which a JSON
// writer refuses), megabytes.
namespace stripe {

// How much of one outside value is shown: longer text is cut there, on a character's
// boundary, and ends in "…".
inline constexpr std::size_t kShownTextLength = 256;

// `text` with each control byte (C0, DEL, and the C1 controls a terminal may take as
// escapes) and each byte that is not part of a UTF-8 character written as "\xHH", bounded to
// `limit` bytes of what it shows. Printable UTF-8 (accents, "⏎") stays as it is. The result
// is always valid UTF-8 and holds no control byte.
std::string ShownText(std::string_view text, std::size_t limit = kShownTextLength);

// Lines of text as a terminal may take them: each line as ShownText writes it, unbounded, the
// line breaks kept. The last guard of what the programs print, whatever a value escaped.
std::string ShownLines(std::string_view text);

// Whether `text` is UTF-8, control bytes or not: what JSON can hold as it is (and writes
// control bytes as escapes of its own).
bool IsUtf8(std::string_view text);

// Whether `text` is UTF-8 and holds no control byte: shown as it is.
bool IsPlainText(std::string_view text);

}  // namespace stripe
