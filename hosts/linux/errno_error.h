#pragma once

#include "core/hid_host.h"

namespace stripe {

// Where the packaged udev rule that lets a desktop user write to the reader is installed.
inline constexpr const char* kUdevRulePath = "/usr/lib/udev/rules.d/" STRIPE_UDEV_RULE_NAME;

// The group whose members may read the reader's keyboard and program it from any session.
inline constexpr const char* kBenchGroup = STRIPE_BENCH_GROUP;

// An errno value as the programs see it: its kind, strerror's words, and for a refused
// permission the udev rule that would give it.
HostError ErrnoError(int error);

}  // namespace stripe
