#pragma once

#include <memory>
#include <string>

#include "core/reader_device_side.h"

namespace stripe {

// Whether this system can make a reader that the system takes for a USB one (Linux: uhid).
bool SystemMakesVirtualReaders();

// A reader made on this machine, with the reader's IDs and two interfaces, known by
// `serial`; it lasts as long as what is returned. Nothing, with `error` saying why in one
// line the user can act on (who may make one), when it cannot be made.
std::unique_ptr<ReaderDeviceSide> MakeVirtualReader(const std::string& serial, std::string& error);

}  // namespace stripe
