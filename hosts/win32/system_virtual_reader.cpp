#include "core/system_virtual_reader.h"
#include "core/system_translation.h"

namespace stripe {

// Windows lets no program make a HID device of its own without a driver.
bool SystemMakesVirtualReaders() {
  return false;
}

std::unique_ptr<ReaderDeviceSide> MakeVirtualReader(const std::string&, std::string& error) {
  error = Tr("this system makes no virtual readers");
  return nullptr;
}

}  // namespace stripe
