/*
 * Reads a file in chunks up to its end; an error on the way gives nothing, not the part already
 * read.
 */
#include "file_io.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace stripe {

std::optional<std::string> ReadWholeFile(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  std::string content;
  char buffer[16384];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    // A signal interrupted the read before any data came; try again.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ::close(fd);
      return std::nullopt;
    }
    // End of file: an empty file gives an empty string, not nothing.
    if (got == 0) break;
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return content;
}

}  // namespace stripe
