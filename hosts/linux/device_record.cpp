/*
 * Writes a record with a single call, repeated only after a signal.
 */
#include "hosts/linux/device_record.h"

#include <unistd.h>

#include <cerrno>

namespace stripe {

bool WriteDeviceRecord(int fd, const void* record, std::size_t size) {
  for (;;) {
    const ssize_t written = ::write(fd, record, size);
    if (written < 0 && errno == EINTR) continue;
    // A partial write counts as failure; the remainder is not sent.
    return written == static_cast<ssize_t>(size);
  }
}

}  // namespace stripe
