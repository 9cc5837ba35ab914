#pragma once

#include <string>
#include <string_view>

namespace stripe {

// How a settings file's bytes hold its text. Notepad's "Unicode" is UTF-16 little-endian
// behind the FF FE mark; Windows reads such a file as text and writes it back the same way.
// A file that is not UTF-8 is what Notepad's "ANSI" writes on a Brazilian (or any Western)
// Windows: Windows-1252, which Windows reads through that code page and writes back so.
enum class TextEncoding { kBytes, kUtf16Le, kWindows1252 };

struct ProfileText {
  std::string Text;  // UTF-8; the bytes themselves for a file that already is UTF-8
  TextEncoding Encoding = TextEncoding::kBytes;
};

ProfileText DecodeProfileText(std::string bytes);
// The bytes of the text in the given encoding, with the FF FE mark for UTF-16. Takes the
// text whole, so that the common case hands a large file's text on without a copy. Every
// Windows-1252 file comes back byte for byte; a character that code page lacks becomes "?",
// as Windows writes it.
std::string EncodeProfileText(std::string text, TextEncoding encoding);

}  // namespace stripe
