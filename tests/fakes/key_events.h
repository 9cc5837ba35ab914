#pragma once

#include <linux/input.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <string>

namespace stripe::testing {

// What a reader's keyboard gives the input layer, as the bytes of its event node: each
// character as a key press and release (with Shift where the US layout needs it), a
// millisecond apart, stamped as the kernel stamps them.
class KeyEventStream {
 public:
  KeyEventStream& Type(const std::string& text) {
    struct Key {
      char Character;
      std::uint16_t Code;
      bool Shift;
    };
    constexpr Key kKeys[] = {{';', 39, false}, {'2', 3, false}, {'?', 53, true},
                             {'%', 6, true},   {'1', 2, false}, {'\r', 28, false},
                             {'x', 45, false}, {'/', 53, false}};
    for (const char c : text) {
      const Key* key = std::find_if(std::begin(kKeys), std::end(kKeys),
                                    [&](const Key& k) { return k.Character == c; });
      if (key == std::end(kKeys)) {
        ADD_FAILURE() << "no key for " << c;
        continue;
      }
      if (key->Shift) Add(EV_KEY, 42, 1);
      Add(EV_MSC, MSC_SCAN, 0x70000);
      Press(key->Code);
      Release(key->Code);
      if (key->Shift) Add(EV_KEY, 42, 0);
      Add(EV_SYN, SYN_REPORT, 0);
    }
    return *this;
  }
  KeyEventStream& Press(std::uint16_t code) {
    Add(EV_KEY, code, 1);
    return Add(EV_SYN, SYN_REPORT, 0);
  }
  KeyEventStream& Release(std::uint16_t code) { return Add(EV_KEY, code, 0); }
  // The kernel's word that this reader of the node fell behind and events were thrown
  // away, then the fragment of a report that follows it.
  KeyEventStream& Dropped() {
    Add(EV_SYN, SYN_DROPPED, 0);
    Add(EV_KEY, 3, 0);
    return Add(EV_SYN, SYN_REPORT, 0);
  }
  // Nothing typed for a while, as between two cards.
  KeyEventStream& Pause(int milliseconds) {
    microseconds_ += static_cast<std::int64_t>(milliseconds) * 1000;
    return *this;
  }
  KeyEventStream& Add(std::uint16_t type, std::uint16_t code, std::int32_t value) {
    input_event event{};
    microseconds_ += 1000;
    event.input_event_sec = static_cast<decltype(event.input_event_sec)>(microseconds_ / 1000000);
    event.input_event_usec = static_cast<decltype(event.input_event_usec)>(microseconds_ % 1000000);
    event.type = type;
    event.code = code;
    event.value = value;
    bytes_.append(reinterpret_cast<const char*>(&event), sizeof event);
    return *this;
  }
  const std::string& Bytes() const { return bytes_; }

 private:
  std::string bytes_;
  std::int64_t microseconds_ = 1'000'000;
};

// The events of typing the text, one key after another.
inline std::string KeyEvents(const std::string& text) {
  return KeyEventStream().Type(text).Bytes();
}

}  // namespace stripe::testing
