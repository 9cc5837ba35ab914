#pragma once

#include <memory>
#include <string>

#include "core/reader_device_side.h"

namespace stripe {

// A reader made on this machine that the system takes for a USB one (Linux: uhid), with the
// reader's IDs and two interfaces, known by `serial`; it lasts as long as what is returned.
// Nothing, with `error` saying why in one line the user can act on (who may make one), when it
// cannot be made. The factory is null where the system makes none (Windows: not without a
// driver).
using VirtualReaderFactory = std::unique_ptr<ReaderDeviceSide> (*)(const std::string& serial,
                                                                   std::string& error);
extern const VirtualReaderFactory kSystemVirtualReader;

}  // namespace stripe
