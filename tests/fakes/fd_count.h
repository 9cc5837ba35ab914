#pragma once

#include <filesystem>
#include <iterator>

namespace stripe::testing {

// Open file descriptors of this process; compare before and after to find a leak.
inline long OpenDescriptorCount() {
  return std::distance(std::filesystem::directory_iterator("/proc/self/fd"),
                       std::filesystem::directory_iterator());
}

}  // namespace stripe::testing
