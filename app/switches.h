#pragma once

#include <cstdint>

namespace stripe {

// The four switch boxes of both windows: box n (from 0) stands for bit n of the switches'
// byte.
inline constexpr int kSwitchCount = 4;

template <typename Ticked>
std::uint8_t PackSwitches(Ticked ticked) {
  std::uint8_t flags = 0;
  for (int bit = 0; bit < kSwitchCount; ++bit) {
    if (ticked(bit)) flags = static_cast<std::uint8_t>(flags | (1u << bit));
  }
  return flags;
}

// Shows each switch of the byte: ticked where its bit is set, cleared elsewhere.
template <typename Show>
void ShowSwitches(unsigned flags, Show show) {
  for (int bit = 0; bit < kSwitchCount; ++bit) show(bit, (flags & (1u << bit)) != 0);
}

}  // namespace stripe
