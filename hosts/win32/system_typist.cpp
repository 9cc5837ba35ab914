#include "core/system_typist.h"

#include <windows.h>

#include <algorithm>
#include <thread>

#include "core/key_positions.h"
#include "core/system_translation.h"

namespace stripe {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr auto kReportInterval = 1ms;

// The modifier bits of a keyboard report and the keys that hold them, by scan code.
constexpr std::pair<std::uint8_t, WORD> kModifierKeys[] = {{0x01, 0x1D}, {0x02, 0x2A}};

// Keys typed through SendInput as a keyboard's: by scan code, as Windows goes by, with the
// virtual-key code the user's layout gives that key filled in too, which Wine needs.
class SendInputTypist final : public ReaderDeviceSide {
 public:
  std::optional<std::vector<std::uint8_t>> NextReport(std::chrono::milliseconds) override {
    return std::nullopt;
  }

  bool Type(const KeyboardReport& report) override {
    const auto now = Clock::now();
    if (now > next_ + kReportInterval) next_ = now;
    std::this_thread::sleep_until(next_);
    next_ += kReportInterval;
    std::vector<WORD> down;
    for (const auto& [bit, key] : kModifierKeys) {
      if ((report[0] & bit) != 0) down.push_back(key);
    }
    for (std::size_t i = 2; i < report.size(); ++i) {
      if (const auto code = PcScanCode(report[i])) down.push_back(*code);
    }
    std::vector<INPUT> inputs;
    const auto key = [&](WORD scan, bool up) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = scan;
      input.ki.wVk = static_cast<WORD>(::MapVirtualKeyW(scan, MAPVK_VSC_TO_VK));
      input.ki.dwFlags = KEYEVENTF_SCANCODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    };
    for (const WORD held : held_) {
      if (std::find(down.begin(), down.end(), held) == down.end()) key(held, true);
    }
    for (const WORD pressed : down) {
      if (std::find(held_.begin(), held_.end(), pressed) == held_.end()) key(pressed, false);
    }
    held_ = std::move(down);
    if (inputs.empty()) return true;
    return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
           inputs.size();
  }

  std::string Where() const override { return {}; }

 private:
  std::vector<WORD> held_;
  Clock::time_point next_ = Clock::now();
};

}  // namespace

std::unique_ptr<ReaderDeviceSide> MakeSystemTypist(std::string&) {
  return std::make_unique<SendInputTypist>();
}

}  // namespace stripe
