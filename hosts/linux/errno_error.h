#pragma once

#include "core/hid_host.h"

namespace stripe {

// Where the packaged udev rule that lets a desktop user write to the reader is installed.
inline constexpr const char* kUdevRulePath = "/usr/lib/udev/rules.d/" STRIPE_UDEV_RULE_NAME;

// An errno value as the programs see it: its kind, strerror's words, and for a refused
// permission the udev rule that would give it.
HostError ErrnoError(int error);

}  // namespace stripe
