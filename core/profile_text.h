#pragma once

#include <string>
#include <string_view>

namespace stripe {

// How a settings file's bytes hold its text. Notepad's "Unicode" is UTF-16 little-endian
// behind the FF FE mark; Windows reads such a file as text and writes it back the same way.
enum class TextEncoding { kBytes, kUtf16Le };

struct ProfileText {
  std::string Text;  // UTF-8 for a UTF-16 file; the bytes unchanged otherwise
  TextEncoding Encoding = TextEncoding::kBytes;
};

ProfileText DecodeProfileText(std::string bytes);
// The bytes of the text in the given encoding, with the FF FE mark for UTF-16. Takes the
// text whole, so that the common case hands a large file's text on without a copy.
std::string EncodeProfileText(std::string text, TextEncoding encoding);

}  // namespace stripe
