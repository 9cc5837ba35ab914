#include "core/system_service.h"

namespace stripe {

// systemd starts the package's unit for each reader plugged in (the udev rule's SYSTEMD_WANTS).
const ServiceRunner kSystemService = nullptr;

}  // namespace stripe
