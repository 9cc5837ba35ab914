#include "core/line_buffer.h"

namespace stripe {

LineBuffer::LineBuffer(std::function<void(const std::string& line)> each)
    : each_(std::move(each)) {}

LineBuffer::~LineBuffer() {
  sync();
}

int LineBuffer::sync() {
  const std::string text = str();
  std::size_t start = 0;
  for (std::size_t end; (end = text.find('\n', start)) != std::string::npos; start = end + 1) {
    each_(text.substr(start, end - start));
  }
  str(text.substr(start));
  return 0;
}

}  // namespace stripe
