// The keyboard layouts the user has installed, as Windows turns key presses into characters
// with them (ToUnicodeEx, dead keys included). Only installed layouts are used: loading one
// would add it to the user's input languages. user32 is loaded only here, when a layout is
// asked for: stripectl.exe otherwise needs no part of the window system, which would more
// than double its start.
#include <windows.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <vector>

#include "core/key_positions.h"
#include "core/system_host.h"
#include "hosts/win32/dll_function.h"
#include "hosts/win32/wide_text.h"
#include "hosts/win32/windows_layout.h"

namespace stripe {
namespace {

// The four functions of user32 that layouts need, from user32 loaded for as long as this
// lives.
struct User32 {
  User32() : Module(LoadLibraryW(L"user32.dll")) {
    if (Module == nullptr) return;
    GetLayoutList = DllFunction<decltype(GetLayoutList)>(Module, "GetKeyboardLayoutList");
    GetLayout = DllFunction<decltype(GetLayout)>(Module, "GetKeyboardLayout");
    MapKey = DllFunction<decltype(MapKey)>(Module, "MapVirtualKeyExW");
    ToText = DllFunction<decltype(ToText)>(Module, "ToUnicodeEx");
  }
  ~User32() {
    if (Module != nullptr) FreeLibrary(Module);
  }
  User32(const User32&) = delete;
  User32& operator=(const User32&) = delete;

  bool Loaded() const { return GetLayoutList && GetLayout && MapKey && ToText; }

  HMODULE Module;
  decltype(&GetKeyboardLayoutList) GetLayoutList = nullptr;
  decltype(&GetKeyboardLayout) GetLayout = nullptr;
  decltype(&MapVirtualKeyExW) MapKey = nullptr;
  decltype(&ToUnicodeEx) ToText = nullptr;
};

std::vector<HKL> InstalledLayouts(const User32& user32) {
  const int count = user32.GetLayoutList(0, nullptr);
  std::vector<HKL> layouts(static_cast<std::size_t>(std::max(count, 0)));
  if (count > 0) user32.GetLayoutList(count, layouts.data());
  return layouts;
}

// A layout's name: its language's ("pt-BR"), and the layout's own number when it is not that
// language's first layout ("en-US 0409" is US, "en-US F001" one of its variants).
std::string LayoutName(HKL layout) {
  const auto value = reinterpret_cast<std::uintptr_t>(layout);
  const auto language = static_cast<WORD>(value & 0xFFFF);
  const auto device = static_cast<WORD>((value >> 16) & 0xFFFF);
  std::array<wchar_t, LOCALE_NAME_MAX_LENGTH> locale{};
  std::string name;
  if (LCIDToLocaleName(MAKELCID(language, SORT_DEFAULT), locale.data(),
                       static_cast<int>(locale.size()), 0) > 0) {
    name = Narrow(locale.data());
  } else {
    char hex[8];
    std::snprintf(hex, sizeof hex, "%04X", language);
    name = hex;
  }
  if (device != language) {
    char hex[8];
    std::snprintf(hex, sizeof hex, " %04X", device);
    name += hex;
  }
  return name;
}

// The layout's calls into user32, which stays loaded for as long as the layout lives.
std::unique_ptr<KeyboardLayout> OpenLayout(std::unique_ptr<User32> loaded, HKL layout,
                                           std::string name) {
  const std::shared_ptr<User32> user32 = std::move(loaded);
  LayoutCalls calls{
      [user32](UINT code, UINT mapType, HKL on) { return user32->MapKey(code, mapType, on); },
      [user32](UINT virtualKey, UINT scanCode, const BYTE* keyState, wchar_t* text, int size,
               UINT flags, HKL on) {
        return user32->ToText(virtualKey, scanCode, keyState, text, size, flags, on);
      },
      [user32] { return user32->GetLayout(0); }};
  return MakeWindowsLayout(std::move(calls), layout, std::move(name));
}

}  // namespace

std::vector<std::string> SystemKeyboardLayouts() {
  const User32 user32;
  if (!user32.Loaded()) return {};
  const HKL current = user32.GetLayout(0);
  std::vector<std::string> names{LayoutName(current)};
  for (const HKL layout : InstalledLayouts(user32)) {
    if (layout != current) names.push_back(LayoutName(layout));
  }
  return names;
}

std::unique_ptr<KeyboardLayout> OpenSystemKeyboardLayout(const std::string& name,
                                                         std::string& error) {
  auto user32 = std::make_unique<User32>();
  if (!user32->Loaded()) {
    error = "no keyboard layouts here (user32 cannot be loaded)";
    return nullptr;
  }
  if (name.empty()) {
    const HKL current = user32->GetLayout(0);
    return OpenLayout(std::move(user32), current, LayoutName(current));
  }
  std::string installed;
  for (const HKL layout : InstalledLayouts(*user32)) {
    if (LayoutName(layout) == name) {
      return OpenLayout(std::move(user32), layout, name);
    }
    installed += (installed.empty() ? "" : ", ") + LayoutName(layout);
  }
  error = "keyboard layout not installed: " + name + " (installed: " + installed + ")";
  return nullptr;
}

}  // namespace stripe
