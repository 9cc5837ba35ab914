#pragma once

#include <functional>
#include <sstream>
#include <string>

namespace stripe {

// A stream's buffer that hands on each whole line written to it (without its '\n') as the
// stream is flushed, and when it goes: for a log kept an entry per line (the system's event
// log, a service's notes).
class LineBuffer final : public std::stringbuf {
 public:
  explicit LineBuffer(std::function<void(const std::string& line)> each);
  ~LineBuffer() override;
  LineBuffer(const LineBuffer&) = delete;
  LineBuffer& operator=(const LineBuffer&) = delete;

 protected:
  int sync() override;

 private:
  std::function<void(const std::string& line)> each_;
};

}  // namespace stripe
