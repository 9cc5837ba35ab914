#include "core/outside_text.h"

#include <cstdint>
#include <optional>

namespace stripe {
namespace {

constexpr std::string_view kCut = "…";

// The length of the UTF-8 character at the front of text, when it is one (shortest form,
// no surrogate, no code point past U+10FFFF); nothing for a byte that starts none.
std::optional<std::size_t> CharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(0);
  std::size_t length = 0;
  std::uint32_t point = 0;
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    point = lead & 0x1Fu;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    point = lead & 0x0Fu;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    point = lead & 0x07u;
  } else {
    return std::nullopt;
  }
  if (text.size() < length) return std::nullopt;
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0u) != 0x80u) return std::nullopt;
    point = (point << 6) | (byte(i) & 0x3Fu);
  }
  const bool overlong = (length == 3 && point < 0x800) || (length == 4 && point < 0x10000);
  const bool surrogate = point >= 0xD800 && point <= 0xDFFF;
  if (overlong || surrogate || point > 0x10FFFF) return std::nullopt;
  return length;
}

// The C1 controls, U+0080 to U+009F: 0xC2 0x80 to 0xC2 0x9F in UTF-8.
bool IsC1Control(std::string_view character) {
  return character.size() == 2 && static_cast<std::uint8_t>(character[0]) == 0xC2 &&
         static_cast<std::uint8_t>(character[1]) <= 0x9F;
}

bool IsControl(std::string_view character) {
  if (character.size() == 1) {
    const auto c = static_cast<std::uint8_t>(character[0]);
    return c < 0x20 || c == 0x7F;
  }
  return IsC1Control(character);
}

void AppendEscaped(std::string& shown, std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  for (const char c : bytes) {
    const auto b = static_cast<std::uint8_t>(c);
    shown += "\\x";
    shown += kHex[b >> 4];
    shown += kHex[b & 0x0F];
  }
}

}  // namespace

std::string ShownText(std::string_view text, std::size_t limit) {
  std::string shown;
  std::size_t at = 0;
  while (at < text.size()) {
    const auto length = CharacterLength(text.substr(at));
    const std::string_view piece = text.substr(at, length.value_or(1));
    const bool escaped = !length || IsControl(piece);
    const std::size_t adds = escaped ? 4 * piece.size() : piece.size();
    if (limit != std::string::npos && shown.size() + adds > limit) {
      shown += kCut;
      break;
    }
    if (escaped) {
      AppendEscaped(shown, piece);
    } else {
      shown += piece;
    }
    at += piece.size();
  }
  return shown;
}

std::string ShownLines(std::string_view text) {
  std::string shown;
  for (;;) {
    const std::size_t end = text.find('\n');
    shown += ShownText(text.substr(0, end), std::string::npos);
    if (end == std::string_view::npos) return shown;
    shown += '\n';
    text.remove_prefix(end + 1);
  }
}

bool IsUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto length = CharacterLength(text.substr(at));
    if (!length) return false;
    at += *length;
  }
  return true;
}

bool IsPlainText(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto length = CharacterLength(text.substr(at));
    if (!length || IsControl(text.substr(at, *length))) return false;
    at += *length;
  }
  return true;
}

}  // namespace stripe
