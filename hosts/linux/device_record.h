#pragma once

#include <cstddef>

namespace stripe {

// Writes one record to a device node that takes records whole (uhid's events, uinput's
// input events): again when a signal interrupted it, and true only when all of it went.
bool WriteDeviceRecord(int fd, const void* record, std::size_t size);

}  // namespace stripe
