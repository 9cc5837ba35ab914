#pragma once

#include <windows.h>

#include <algorithm>
#include <array>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "hosts/win32/layout_opener.h"
#include "hosts/win32/windows_layout.h"

// Windows' Portuguese (Brazil ABNT2) layout, as its published description gives it, for the
// keys the reader has: scan code, virtual key, the character without and with Shift (a dead
// key marked as such), and what each dead key makes with the next character. Played by a
// fake of the two user32 calls the Windows host makes, with the thread's pending dead key as
// Windows keeps it: a dead key before a key it does not combine with gives both characters,
// before Space the accent alone.
namespace stripe::testing {

constexpr UINT kVkAbntC1 = 0xC1;

struct Abnt2Key {
  UINT ScanCode;
  UINT VirtualKey;
  wchar_t Plain;
  wchar_t Shifted;
  bool PlainDead = false;
  bool ShiftedDead = false;
};

inline const std::vector<Abnt2Key>& Abnt2Keys() {
  static const std::vector<Abnt2Key> keys = [] {
    std::vector<Abnt2Key> list{
        {0x29, VK_OEM_3, L'\'', L'"'},
        {0x02, '1', L'1', L'!'},
        {0x03, '2', L'2', L'@'},
        {0x04, '3', L'3', L'#'},
        {0x05, '4', L'4', L'$'},
        {0x06, '5', L'5', L'%'},
        {0x07, '6', L'6', L'\u00A8', false, true},  // Shift: dead diaeresis
        {0x08, '7', L'7', L'&'},
        {0x09, '8', L'8', L'*'},
        {0x0A, '9', L'9', L'('},
        {0x0B, '0', L'0', L')'},
        {0x0C, VK_OEM_MINUS, L'-', L'_'},
        {0x0D, VK_OEM_PLUS, L'=', L'+'},
        {0x1A, VK_OEM_4, L'\u00B4', L'`', true, true},  // dead acute, dead grave
        {0x1B, VK_OEM_6, L'[', L'{'},
        {0x27, VK_OEM_1, L'\u00E7', L'\u00C7'},    // ç Ç
        {0x28, VK_OEM_7, L'~', L'^', true, true},  // dead tilde, dead circumflex
        {0x2B, VK_OEM_5, L']', L'}'},
        {0x56, VK_OEM_102, L'\\', L'|'},
        {0x33, VK_OEM_COMMA, L',', L'<'},
        {0x34, VK_OEM_PERIOD, L'.', L'>'},
        {0x35, VK_OEM_2, L';', L':'},
        {0x73, kVkAbntC1, L'/', L'?'},  // a key the reader does not have
        {0x39, VK_SPACE, L' ', L' '},
        {0x1C, VK_RETURN, L'\r', L'\r'},
        {0x0F, VK_TAB, L'\t', L'\t'},
        {0x0E, VK_BACK, L'\b', L'\b'},
        {0x01, VK_ESCAPE, L'\x1b', L'\x1b'},
    };
    const char* letters = "QWERTYUIOPASDFGHJKLZXCVBNM";
    const UINT scans[] = {0x10, 0x11, 0x12, 0x13, 0x14, 0x15, 0x16, 0x17, 0x18,
                          0x19, 0x1E, 0x1F, 0x20, 0x21, 0x22, 0x23, 0x24, 0x25,
                          0x26, 0x2C, 0x2D, 0x2E, 0x2F, 0x30, 0x31, 0x32};
    for (int i = 0; i < 26; ++i) {
      const auto upper = static_cast<wchar_t>(letters[i]);
      list.push_back(
          {scans[i], static_cast<UINT>(letters[i]), static_cast<wchar_t>(upper + 32), upper});
    }
    for (UINT f = 0; f < 12; ++f) {
      list.push_back({f < 10 ? 0x3B + f : 0x57 + (f - 10), VK_F1 + f, 0, 0});
    }
    return list;
  }();
  return keys;
}

// What each dead key makes with the next character; Space gives the accent alone.
inline std::optional<wchar_t> Abnt2Composed(wchar_t accent, wchar_t next) {
  static const std::map<wchar_t, std::wstring> bases{
      {L'\u00B4', L"aeiouyAEIOUYcC"}, {L'`', L"aeiouAEIOU"},       {L'~', L"aonAON"},
      {L'^', L"aeiouAEIOU"},          {L'\u00A8', L"aeiouyAEIOU"},
  };
  static const std::map<wchar_t, std::wstring> results{
      {L'\u00B4', L"áéíóúýÁÉÍÓÚÝçÇ"}, {L'`', L"àèìòùÀÈÌÒÙ"},       {L'~', L"ãõñÃÕÑ"},
      {L'^', L"âêîôûÂÊÎÔÛ"},          {L'\u00A8', L"äëïöüÿÄËÏÖÜ"},
  };
  if (next == L' ') return accent;
  const std::wstring& from = bases.at(accent);
  const auto at = from.find(next);
  if (at == std::wstring::npos) return std::nullopt;
  return results.at(accent)[at];
}

// The user32 calls on the ABNT2 table, with the pending dead key that Windows keeps for each
// thread, and the flag that leaves it alone honoured, or ignored as Windows before 10 1607
// ignores it.
class FakeAbnt2User32 {
 public:
  static HKL Layout() { return reinterpret_cast<HKL>(0x04160416); }
  static HKL UsLayout() { return reinterpret_cast<HKL>(0x04090409); }

  bool IgnoresLeaveStateFlag = false;
  // LoadKeyboardLayoutW fails, as on a system whose layout files are missing.
  bool LoadFails = false;
  // The layout the user types on (ABNT2 unless a test says otherwise), the user's installed
  // layouts, the layouts loaded and not yet unloaded, and how many were unloaded.
  HKL Active = Layout();
  std::vector<HKL> Installed{Layout()};
  std::vector<HKL> Loaded;
  int Unloads = 0;

  // Loading ABNT2's identifier gives the table's layout, as Windows before 8 does, made the
  // thread's active one; any other identifier the user's layout, as Windows answers one it
  // has no layout for.
  LayoutListCalls ListCalls() {
    return {[this] { return Installed; },
            [this](const std::wstring& id) -> HKL {
              if (LoadFails) {
                SetLastError(ERROR_FILE_NOT_FOUND);
                return nullptr;
              }
              if (id != L"00010416") return Active;
              Loaded.push_back(Layout());
              Active = Layout();
              return Layout();
            },
            [this](HKL layout) {
              Loaded.erase(std::remove(Loaded.begin(), Loaded.end(), layout), Loaded.end());
              ++Unloads;
            },
            [this](HKL layout) { Active = layout; }};
  }

  LayoutCalls Calls() {
    return {[](UINT code, UINT mapType, HKL) -> UINT {
              if (mapType != MAPVK_VSC_TO_VK_EX) return 0;
              for (const Abnt2Key& key : Abnt2Keys()) {
                if (key.ScanCode == code) return key.VirtualKey;
              }
              return 0;
            },
            [this](UINT virtualKey, UINT, const BYTE* state, wchar_t* text, int size, UINT flags,
                   HKL) { return ToText(virtualKey, state, text, size, flags); },
            [this] { return Active; }};
  }

  // The user's own key on this thread, as the window's message loop turns it into
  // characters: what the focused box receives.
  std::wstring UserTypes(UINT virtualKey, bool shift = false) {
    std::array<BYTE, 256> state{};
    if (shift) state[VK_SHIFT] = 0x80;
    std::array<wchar_t, 8> text{};
    const int got = ToText(virtualKey, state.data(), text.data(), static_cast<int>(text.size()), 0);
    return got > 0 ? std::wstring(text.data(), static_cast<std::size_t>(got)) : std::wstring();
  }

 private:
  int ToText(UINT virtualKey, const BYTE* state, wchar_t* text, int size, UINT flags) {
    std::lock_guard<std::mutex> lock(mutex_);
    wchar_t& threads = pending_[std::this_thread::get_id()];
    const bool leave = (flags & kLeaveKeyboardStateAlone) != 0 && !IgnoresLeaveStateFlag;
    wchar_t asked = threads;
    const int got = ToText(virtualKey, state, text, size, asked);
    if (!leave) threads = asked;
    return got;
  }

  static int ToText(UINT virtualKey, const BYTE* state, wchar_t* text, int size, wchar_t& pending) {
    const Abnt2Key* key = nullptr;
    for (const Abnt2Key& each : Abnt2Keys()) {
      if (each.VirtualKey == virtualKey) key = &each;
    }
    if (key == nullptr || size < 2) return 0;
    const bool shift = (state[VK_SHIFT] & 0x80) != 0;
    const bool ctrl = (state[VK_CONTROL] & 0x80) != 0;
    // The table has no AltGr column: AltGr types nothing here.
    if (ctrl && (state[VK_MENU] & 0x80) != 0) return 0;
    wchar_t typed = shift ? key->Shifted : key->Plain;
    const bool dead = shift ? key->ShiftedDead : key->PlainDead;
    if (ctrl) {
      // Ctrl gives the control characters of the letters, Enter's line feed, Space and the
      // keys of ASCII's last control codes; nothing else.
      if (typed >= L'a' && typed <= L'z')
        typed = static_cast<wchar_t>(typed - L'a' + 1);
      else if (typed >= L'A' && typed <= L'Z')
        typed = static_cast<wchar_t>(typed - L'A' + 1);
      else if (virtualKey == VK_RETURN)
        typed = L'\n';
      else if (virtualKey == VK_OEM_6)
        typed = 0x1B;
      else if (virtualKey == VK_OEM_102)
        typed = 0x1C;
      else if (virtualKey == VK_OEM_5)
        typed = 0x1D;
      else if (virtualKey != VK_SPACE)
        typed = 0;
      if (typed == 0) return 0;
      pending = 0;
      text[0] = typed;
      return 1;
    }
    if (typed == 0) return 0;
    if (dead && pending == 0) {
      pending = typed;
      text[0] = typed;
      return -1;
    }
    if (pending != 0) {
      const wchar_t accent = pending;
      pending = 0;
      if (const auto composed = Abnt2Composed(accent, typed)) {
        text[0] = *composed;
        return 1;
      }
      text[0] = accent;
      text[1] = typed;
      return 2;
    }
    text[0] = typed;
    return 1;
  }

  std::mutex mutex_;
  std::map<std::thread::id, wchar_t> pending_;
};

}  // namespace stripe::testing
