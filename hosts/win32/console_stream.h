#pragma once

#include <windows.h>

#include <streambuf>
#include <string>

namespace stripe {

// A standard stream's UTF-8 text on its way out. To a console it goes as UTF-16 through
// WriteConsoleW, which shows every character whatever the console's code page; redirected to
// a file or a pipe it goes as the UTF-8 bytes themselves.
class ConsoleStream final : public std::streambuf {
 public:
  explicit ConsoleStream(HANDLE handle);
  ~ConsoleStream() override;
  ConsoleStream(const ConsoleStream&) = delete;
  ConsoleStream& operator=(const ConsoleStream&) = delete;

 protected:
  int_type overflow(int_type character) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  void Flush(bool whole);

  HANDLE handle_;
  bool console_;
  std::string pending_;
};

}  // namespace stripe
