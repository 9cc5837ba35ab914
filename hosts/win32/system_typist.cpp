#include "core/system_typist.h"

#include <windows.h>

#include "core/keyboard_reports.h"
#include "core/report_pacer.h"

namespace stripe {
namespace {

// Keys typed through SendInput as a keyboard's: by scan code, as Windows goes by, with the
// virtual-key code the user's layout gives that key filled in too, which Wine needs.
class SendInputTypist final : public KeyboardTypist {
 public:
  bool Type(const KeyboardReport& report) override {
    pacer_.WaitForNext();
    std::vector<INPUT> inputs;
    for (const KeyChange& change : held_.Changes(report)) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = change.ScanCode;
      input.ki.wVk = static_cast<WORD>(::MapVirtualKeyW(change.ScanCode, MAPVK_VSC_TO_VK));
      input.ki.dwFlags = KEYEVENTF_SCANCODE | (change.Down ? 0 : KEYEVENTF_KEYUP);
      inputs.push_back(input);
    }
    if (inputs.empty()) return true;
    return ::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)) ==
           inputs.size();
  }

  std::string Where() const override { return {}; }

 private:
  HeldKeys held_;
  ReportPacer pacer_{kReaderReportInterval};
};

}  // namespace

std::unique_ptr<KeyboardTypist> MakeSystemTypist(std::string&) {
  return std::make_unique<SendInputTypist>();
}

}  // namespace stripe
