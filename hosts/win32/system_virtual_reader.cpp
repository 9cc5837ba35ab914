#include "core/system_virtual_reader.h"

namespace stripe {

// Windows lets no program make a HID device of its own without a driver.
const VirtualReaderFactory kSystemVirtualReader = nullptr;

}  // namespace stripe
