#include "hosts/win32/windows_layout.h"

#include <array>
#include <initializer_list>
#include <map>
#include <optional>
#include <vector>

#include "core/key_positions.h"
#include "hosts/win32/wide_text.h"

namespace stripe {
namespace {

constexpr UINT kSpaceScanCode = 0x39;
// The scan codes of a PC keyboard's main block and function keys, where a dead key can be.
constexpr UINT kLastScanCode = 0x58;
// Never more than a few in a row: one space lets out a pending key on every layout we know,
// a chained dead key needs one more.
constexpr int kMostPendingKeys = 4;

// A key as user32 takes it: on a layout, with the modifiers its state holds.
struct LayoutKey {
  HKL Layout = nullptr;
  UINT VirtualKey = 0;
  UINT ScanCode = 0;
  std::array<BYTE, 256> State{};
};

void Hold(std::array<BYTE, 256>& state, std::initializer_list<int> keys) {
  for (const int key : keys) state.at(static_cast<std::size_t>(key)) = 0x80;
}

class WindowsLayout : public KeyboardLayout {
 public:
  WindowsLayout(LayoutCalls calls, HKL layout, std::string name, std::string recorded)
      : calls_(std::move(calls)),
        layout_(layout),
        name_(std::move(name)),
        recorded_(recorded.empty() ? name_ : std::move(recorded)) {}

  std::string Name() const override { return name_; }
  std::string RecordedName() const override { return recorded_; }

  // The dead keys pending are this layout's own record; the thread's state holds none of
  // them between presses.
  void Reset() override { pending_.clear(); }

  LayoutOutput Press(Keystroke key) override {
    const std::optional<LayoutKey> pressed = KeyOf(key);
    if (!pressed) return {};
    // A dead key the user pressed would join the probe's first key, and the probe would eat
    // it: it is let out first and put back afterwards.
    const std::optional<LayoutKey> users = TakeUsersDeadKey();
    const LayoutOutput out = pending_.empty() ? Alone(*pressed) : AfterPending(*pressed);
    if (users) {
      std::array<wchar_t, 8> text{};
      Call(*users, 0, text);
    }
    return out;
  }

 private:
  std::optional<LayoutKey> KeyOf(Keystroke key) const {
    const auto scanCode = PcScanCode(key.Usage);
    if (!scanCode) return std::nullopt;
    LayoutKey pressed{layout_, calls_.MapKey(*scanCode, MAPVK_VSC_TO_VK_EX, layout_), *scanCode};
    if (pressed.VirtualKey == 0) return std::nullopt;
    if ((key.Modifiers & kShift) != 0) Hold(pressed.State, {VK_SHIFT, VK_LSHIFT});
    if ((key.Modifiers & kCtrl) != 0) Hold(pressed.State, {VK_CONTROL, VK_LCONTROL});
    return pressed;
  }

  template <std::size_t Size>
  int Call(const LayoutKey& key, UINT flags, std::array<wchar_t, Size>& text) const {
    return calls_.ToText(key.VirtualKey, key.ScanCode, key.State.data(), text.data(),
                         static_cast<int>(Size), flags, key.Layout);
  }

  static LayoutKey Space(HKL layout) { return {layout, VK_SPACE, kSpaceScanCode}; }

  // Spaces until nothing is pending. With the flag that leaves the state alone this changes
  // nothing, except on a Windows older than the flag, where the probe before it left a dead
  // key behind.
  void LetOut(HKL layout, UINT flags) const {
    std::array<wchar_t, 8> text{};
    for (int i = 0; i < kMostPendingKeys; ++i) {
      if (Call(Space(layout), flags, text) >= 0) break;
    }
  }

  // A key on its own, asked without changing the thread's state.
  LayoutOutput Alone(const LayoutKey& key) {
    std::array<wchar_t, 16> text{};
    const int got = Call(key, kLeaveKeyboardStateAlone, text);
    if (got >= 0) return {Narrow(std::wstring(text.data(), static_cast<std::size_t>(got)))};
    LetOut(key.Layout, kLeaveKeyboardStateAlone);
    pending_.push_back(key);
    return {"", true, Narrow(std::wstring(text.data(), 1))};
  }

  // A key after pending dead keys: Windows combines them only through the thread's state, so
  // they are pressed again there, and the key lets them out.
  LayoutOutput AfterPending(const LayoutKey& key) {
    std::array<wchar_t, 16> text{};
    for (const LayoutKey& dead : pending_) Call(dead, 0, text);
    const int got = Call(key, 0, text);
    if (got >= 0) {
      pending_.clear();
      return {Narrow(std::wstring(text.data(), static_cast<std::size_t>(got)))};
    }
    // A chained dead key: still pending, here and in the record.
    LetOut(key.Layout, 0);
    pending_.push_back(key);
    return {"", true, Narrow(std::wstring(text.data(), 1))};
  }

  // The dead key the user left pending in the thread's state, let out; the key that puts
  // it back. Nothing when none was pending.
  std::optional<LayoutKey> TakeUsersDeadKey() {
    const HKL users = calls_.UserLayout ? calls_.UserLayout() : layout_;
    std::array<wchar_t, 8> text{};
    const int got = Call(Space(users), kLeaveKeyboardStateAlone, text);
    if (got == 0 || (got == 1 && text[0] == L' ')) return std::nullopt;
    const wchar_t accent = text[0];
    LetOut(users, 0);
    auto found = deadKeys_.find(accent);
    if (found == deadKeys_.end()) {
      found = deadKeys_.emplace(accent, FindDeadKey(accent, {users, layout_})).first;
    }
    return found->second;
  }

  // A key that leaves `accent` pending, on one of the layouts, found by asking each key
  // without changing the state.
  std::optional<LayoutKey> FindDeadKey(wchar_t accent, std::initializer_list<HKL> layouts) const {
    std::array<std::array<BYTE, 256>, 4> states{};
    Hold(states[1], {VK_SHIFT, VK_LSHIFT});
    Hold(states[2], {VK_CONTROL, VK_LCONTROL, VK_MENU, VK_RMENU});  // AltGr
    Hold(states[3], {VK_SHIFT, VK_LSHIFT, VK_CONTROL, VK_LCONTROL, VK_MENU, VK_RMENU});
    for (const HKL layout : layouts) {
      for (UINT scanCode = 1; scanCode <= kLastScanCode; ++scanCode) {
        const UINT virtualKey = calls_.MapKey(scanCode, MAPVK_VSC_TO_VK_EX, layout);
        if (virtualKey == 0) continue;
        for (const auto& state : states) {
          const LayoutKey key{layout, virtualKey, scanCode, state};
          std::array<wchar_t, 8> text{};
          if (Call(key, kLeaveKeyboardStateAlone, text) >= 0) continue;
          LetOut(layout, kLeaveKeyboardStateAlone);
          if (text[0] == accent) return key;
        }
      }
    }
    return std::nullopt;
  }

  LayoutCalls calls_;
  HKL layout_;
  std::string name_;
  std::string recorded_;
  std::vector<LayoutKey> pending_;
  std::map<wchar_t, std::optional<LayoutKey>> deadKeys_;  // by accent, as found
};

}  // namespace

std::unique_ptr<KeyboardLayout> MakeWindowsLayout(LayoutCalls calls, HKL layout, std::string name,
                                                  std::string recorded) {
  return std::make_unique<WindowsLayout>(std::move(calls), layout, std::move(name),
                                         std::move(recorded));
}

}  // namespace stripe
