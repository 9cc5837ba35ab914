/*
 * Turns a settings file's bytes into UTF-8 text and back. DecodeProfileText looks for the FF FE
 * mark, then tests for valid UTF-8, and takes anything else as Windows-1252. It reports the
 * encoding with the text, and EncodeProfileText needs that same value to write the file back in
 * its own form. Text that is already UTF-8 passes through whole; the other two encodings are
 * converted one code point at a time.
 */
#include "core/profile_text.h"

#include <cstdint>
#include <iterator>

namespace stripe {
namespace {

constexpr std::string_view kUtf16LeMark = "\xFF\xFE";
constexpr char32_t kReplacement = 0xFFFD;

void AppendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    // The lead byte carries the high bits and each later byte six more: U+00E9 becomes C3 A9.
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

void AppendUtf16Le(std::string& out, char32_t c) {
  const auto unit = [&](std::uint32_t u) {
    out += static_cast<char>(u & 0xFF);
    out += static_cast<char>(u >> 8);
  };
  if (c < 0x10000) {
    unit(c);
    return;
  }
  // Code points past 0xFFFF need two units of ten bits each: U+1F600 leaves 0xF600, which gives
  // D83D and DE00.
  c -= 0x10000;
  unit(0xD800 + (c >> 10));
  unit(0xDC00 + (c & 0x3FF));
}

// The next code point of UTF-8 text; a byte that starts no valid sequence stands for itself
// as U+FFFD.
char32_t NextUtf8(std::string_view text, std::size_t& at) {
  const auto byte = [&](std::size_t i) { return static_cast<std::uint8_t>(text[i]); };
  const std::uint8_t lead = byte(at);
  // The lead byte's top bits give the length; 0 means a stray continuation byte or a value that
  // can start no sequence.
  std::size_t length = lead < 0x80           ? 1
                       : (lead >> 5) == 0x6  ? 2
                       : (lead >> 4) == 0xE  ? 3
                       : (lead >> 3) == 0x1E ? 4
                                             : 0;
  if (length == 0 || at + length > text.size()) {
    // Moves on by one byte only, so callers' loops still end and the bytes after it are tried on
    // their own.
    ++at;
    return kReplacement;
  }
  // The mask keeps the lead's data bits: 0x1F for two bytes, 0x0F for three, 0x07 for four.
  char32_t c = length == 1 ? lead : static_cast<char32_t>(lead & (0x7Fu >> length));
  for (std::size_t i = 1; i < length; ++i) {
    if ((byte(at + i) & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    c = (c << 6) | (byte(at + i) & 0x3F);
  }
  at += length;
  return c;
}

bool IsUtf8(std::string_view text) {
  for (std::size_t at = 0; at < text.size();) {
    const auto lead = static_cast<std::uint8_t>(text[at]);
    // ASCII has to be dealt with here, because below a step of one byte is taken as an error.
    if (lead < 0x80) {
      ++at;
      continue;
    }
    const std::size_t before = at;
    const char32_t c = NextUtf8(text, at);
    const std::size_t length = at - before;
    // A byte that starts no sequence, and the overlong or surrogate forms no encoder writes.
    if (length == 1 || (length == 2 && c < 0x80) || (length == 3 && c < 0x800) ||
        (length == 4 && (c < 0x10000 || c > 0x10FFFF)) || (c >= 0xD800 && c < 0xE000)) {
      return false;
    }
  }
  return true;
}

// Windows-1252's bytes 0x80 to 0x9F; the five it leaves undefined stand for the control
// characters of the same number, as Windows maps them.
constexpr char16_t kWindows1252High[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

char32_t FromWindows1252(std::uint8_t byte) {
  // Outside 0x80 to 0x9F the byte and the code point have the same number.
  return byte >= 0x80 && byte < 0xA0 ? kWindows1252High[byte - 0x80] : byte;
}

char ToWindows1252(char32_t c) {
  if (c < 0x80 || (c >= 0xA0 && c <= 0xFF)) return static_cast<char>(c);
  // The undefined bytes are in the table as themselves, so they too find their way back.
  for (std::size_t i = 0; i < std::size(kWindows1252High); ++i) {
    if (kWindows1252High[i] == c) return static_cast<char>(0x80 + i);
  }
  return '?';
}

}  // namespace

ProfileText DecodeProfileText(std::string bytes) {
  // Has to come first: FF never occurs in UTF-8, so a marked file would otherwise be read as
  // Windows-1252.
  if (!std::string_view(bytes).starts_with(kUtf16LeMark)) {
    if (IsUtf8(bytes)) return {std::move(bytes), TextEncoding::kBytes};
    ProfileText decoded{{}, TextEncoding::kWindows1252};
    decoded.Text.reserve(bytes.size() + bytes.size() / 8);
    for (const char byte : bytes) {
      AppendUtf8(decoded.Text, FromWindows1252(static_cast<std::uint8_t>(byte)));
    }
    return decoded;
  }
  ProfileText decoded{{}, TextEncoding::kUtf16Le};
  decoded.Text.reserve(bytes.size() / 2);
  const auto unitAt = [&](std::size_t i) {
    return static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[i]) |
                                      (static_cast<std::uint8_t>(bytes[i + 1]) << 8));
  };
  // Starts after the mark; an odd byte at the end forms no unit and is dropped.
  for (std::size_t i = kUtf16LeMark.size(); i + 1 < bytes.size(); i += 2) {
    const std::uint32_t unit = unitAt(i);
    // A high surrogate is joined only with a low one whose two bytes are both there: D83D and DE00
    // give 0x10000 + 0xF400 + 0x200 = U+1F600.
    if (unit >= 0xD800 && unit < 0xDC00 && i + 3 < bytes.size()) {
      const std::uint32_t low = unitAt(i + 2);
      if (low >= 0xDC00 && low < 0xE000) {
        AppendUtf8(decoded.Text, 0x10000 + ((unit - 0xD800) << 10) + (low - 0xDC00));
        // With the loop's own step this passes both units of the pair.
        i += 2;
        continue;
      }
    }
    // An unpaired surrogate is replaced alone; the unit after it is still read in its turn.
    const bool loneSurrogate = unit >= 0xD800 && unit < 0xE000;
    AppendUtf8(decoded.Text, loneSurrogate ? kReplacement : unit);
  }
  return decoded;
}

std::string EncodeProfileText(std::string text, TextEncoding encoding) {
  if (encoding == TextEncoding::kBytes) return text;
  if (encoding == TextEncoding::kWindows1252) {
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size();) bytes += ToWindows1252(NextUtf8(text, at));
    return bytes;
  }
  std::string bytes(kUtf16LeMark);
  // Enough for any text, since no UTF-8 byte yields more than one unit: four bytes make at most
  // two.
  bytes.reserve(2 + text.size() * 2);
  for (std::size_t at = 0; at < text.size();) AppendUtf16Le(bytes, NextUtf8(text, at));
  return bytes;
}

}  // namespace stripe
