/*
 * Collects the text written to a C++ stream and passes it to a Windows handle, as UTF-16 for a
 * console and as plain bytes otherwise. Single characters and longer runs gather in the same
 * pending text, which a newline or an explicit flush sends on. An unfinished UTF-8 character at
 * the end stays pending for the next write to complete; only the destructor sends it regardless.
 */
#include "hosts/win32/console_stream.h"

#include "hosts/win32/wide_text.h"

namespace stripe {
namespace {

// Where a UTF-8 text may be cut without splitting a character: before a trailing sequence
// that is still incomplete.
std::size_t WholeCharacters(const std::string& text) {
  std::size_t end = text.size();
  // Three bytes back are enough: a character has at most four, so an unfinished one shows three at
  // most.
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;  // a continuation byte: look further back
    const std::size_t length = byte >= 0xF0 ? 4 : byte >= 0xE0 ? 3 : byte >= 0xC0 ? 2 : 1;
    // For "é" (C3 A9), a text ending in C3 gives back 1 and length 2, so that byte is held back;
    // once A9 follows, back is 2 and nothing is.
    if (length > back) end = text.size() - back;
    break;
  }
  return end;
}

}  // namespace

ConsoleStream::ConsoleStream(HANDLE handle) : handle_(handle) {
  DWORD mode = 0;
  // GetConsoleMode succeeds only on a console, so its failure marks a file or a pipe.
  console_ = handle_ != INVALID_HANDLE_VALUE && handle_ != nullptr &&
             ::GetConsoleMode(handle_, &mode) != 0;
}

ConsoleStream::~ConsoleStream() {
  Flush(true);
}

ConsoleStream::int_type ConsoleStream::overflow(int_type character) {
  // An eof argument carries no character to store; the answer must differ from eof, which would
  // mean failure.
  if (traits_type::eq_int_type(character, traits_type::eof()))
    return traits_type::not_eof(character);
  pending_ += traits_type::to_char_type(character);
  if (character == '\n') Flush(false);
  return character;
}

std::streamsize ConsoleStream::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  if (pending_.find('\n') != std::string::npos) Flush(false);
  return count;
}

int ConsoleStream::sync() {
  Flush(false);
  return 0;
}

void ConsoleStream::Flush(bool whole) {
  const std::size_t end = whole ? pending_.size() : WholeCharacters(pending_);
  if (end == 0) return;
  if (console_) {
    const std::wstring wide = Wide(pending_.substr(0, end));
    DWORD written = 0;
    ::WriteConsoleW(handle_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
  } else {
    for (std::size_t done = 0; done < end;) {
      DWORD written = 0;
      // A write may take only part of the bytes, so the loop goes on from where it stopped; a
      // write of zero bytes ends it, or it would never finish.
      if (!::WriteFile(handle_, pending_.data() + done, static_cast<DWORD>(end - done), &written,
                       nullptr) ||
          written == 0) {
        break;
      }
      done += written;
    }
  }
  pending_.erase(0, end);
}

}  // namespace stripe
