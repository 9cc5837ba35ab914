/*
 * Works out the text a key press gives under one Windows layout, using the two user32 calls handed
 * to it. A press goes from usage to scan code, to virtual key, to text. Dead keys wait in state
 * kept outside the object, so a result depends on the presses before it, and Reset clears what is
 * left over.
 */
#include "hosts/win32/windows_layout.h"

#include <array>

#include "core/key_positions.h"
#include "hosts/win32/wide_text.h"

namespace stripe {
namespace {

constexpr UINT kSpaceScanCode = 0x39;

class WindowsLayout : public KeyboardLayout {
 public:
  WindowsLayout(LayoutCalls calls, HKL layout, std::string name)
      : calls_(std::move(calls)), layout_(layout), name_(std::move(name)) {}

  std::string Name() const override { return name_; }

  // A dead key waits in the thread's keyboard state; a space lets it out.
  void Reset() override {
    const std::array<BYTE, 256> none{};
    std::array<wchar_t, 8> text{};
    for (int i = 0; i < 4; ++i) {
      // A negative result means a dead key is still pending, so the space is sent again, four
      // times at most.
      if (calls_.ToText(VK_SPACE, kSpaceScanCode, none.data(), text.data(),
                        static_cast<int>(text.size()), 0, layout_) >= 0) {
        break;
      }
    }
  }

  LayoutOutput Press(Keystroke key) override {
    const auto scanCode = PcScanCode(key.Usage);
    // A key with no PC scan code, or none in this layout below, gives empty output rather than an
    // error.
    if (!scanCode) return {};
    const UINT virtualKey = calls_.MapKey(*scanCode, MAPVK_VSC_TO_VK_EX, layout_);
    if (virtualKey == 0) return {};
    std::array<BYTE, 256> state{};
    // The high bit marks a key as down. Both the general and the left-hand key are set, as a real
    // left Shift would leave them.
    if ((key.Modifiers & kShift) != 0) state[VK_SHIFT] = state[VK_LSHIFT] = 0x80;
    if ((key.Modifiers & kCtrl) != 0) state[VK_CONTROL] = state[VK_LCONTROL] = 0x80;
    std::array<wchar_t, 16> text{};
    const int got = calls_.ToText(virtualKey, *scanCode, state.data(), text.data(),
                                  static_cast<int>(text.size()), 0, layout_);
    // Negative means a dead key: no text yet, but the buffer's first character is its accent,
    // returned apart.
    if (got < 0) return {"", true, Narrow(std::wstring(text.data(), 1))};
    // Zero gives empty text. An accent that cannot join the next letter gives two characters, as ´
    // then x gives "´x".
    return {Narrow(std::wstring(text.data(), static_cast<std::size_t>(got)))};
  }

 private:
  LayoutCalls calls_;
  HKL layout_;
  std::string name_;
};

}  // namespace

std::unique_ptr<KeyboardLayout> MakeWindowsLayout(LayoutCalls calls, HKL layout, std::string name) {
  return std::make_unique<WindowsLayout>(std::move(calls), layout, std::move(name));
}

}  // namespace stripe
