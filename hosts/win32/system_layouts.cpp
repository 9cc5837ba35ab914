// The keyboard layouts of Windows, as it turns key presses into characters with them
// (ToUnicodeEx, dead keys included): the user's installed ones, and one Windows ships that
// the user has not installed, loaded while it is used. user32 is loaded only here, when a
// layout is asked for: stripectl.exe otherwise needs no part of the window system, which
// would more than double its start.
#include <windows.h>

#include <algorithm>
#include <optional>
#include <vector>

#include "core/layout_names.h"
#include "core/system_layouts.h"
#include "core/system_translation.h"
#include "core/translation.h"
#include "hosts/win32/dll_function.h"
#include "hosts/win32/layout_opener.h"
#include "hosts/win32/windows_layout.h"

namespace stripe {
namespace {

// The functions of user32 that layouts need, from user32 loaded for as long as this lives.
struct User32 {
  User32() : Module(LoadLibraryW(L"user32.dll")) {
    if (Module == nullptr) return;
    GetLayoutList = DllFunction<decltype(GetLayoutList)>(Module, "GetKeyboardLayoutList");
    GetLayout = DllFunction<decltype(GetLayout)>(Module, "GetKeyboardLayout");
    MapKey = DllFunction<decltype(MapKey)>(Module, "MapVirtualKeyExW");
    ToText = DllFunction<decltype(ToText)>(Module, "ToUnicodeEx");
    Load = DllFunction<decltype(Load)>(Module, "LoadKeyboardLayoutW");
    Unload = DllFunction<decltype(Unload)>(Module, "UnloadKeyboardLayout");
    Activate = DllFunction<decltype(Activate)>(Module, "ActivateKeyboardLayout");
  }
  ~User32() {
    if (Module != nullptr) FreeLibrary(Module);
  }
  User32(const User32&) = delete;
  User32& operator=(const User32&) = delete;

  bool Loaded() const {
    return GetLayoutList && GetLayout && MapKey && ToText && Load && Unload && Activate;
  }

  HMODULE Module;
  decltype(&GetKeyboardLayoutList) GetLayoutList = nullptr;
  decltype(&GetKeyboardLayout) GetLayout = nullptr;
  decltype(&MapVirtualKeyExW) MapKey = nullptr;
  decltype(&ToUnicodeEx) ToText = nullptr;
  decltype(&LoadKeyboardLayoutW) Load = nullptr;
  decltype(&UnloadKeyboardLayout) Unload = nullptr;
  decltype(&ActivateKeyboardLayout) Activate = nullptr;
};

std::vector<HKL> InstalledLayouts(const User32& user32) {
  const int count = user32.GetLayoutList(0, nullptr);
  std::vector<HKL> layouts(static_cast<std::size_t>(std::max(count, 0)));
  if (count > 0) user32.GetLayoutList(count, layouts.data());
  return layouts;
}

// The calls into user32, which stays loaded for as long as any layout opened through them
// lives.
LayoutCalls TypingCalls(const std::shared_ptr<User32>& user32) {
  return {[user32](UINT code, UINT mapType, HKL on) { return user32->MapKey(code, mapType, on); },
          [user32](UINT virtualKey, UINT scanCode, const BYTE* keyState, wchar_t* text, int size,
                   UINT flags, HKL on) {
            return user32->ToText(virtualKey, scanCode, keyState, text, size, flags, on);
          },
          [user32] { return user32->GetLayout(0); }};
}

LayoutListCalls ListCalls(const std::shared_ptr<User32>& user32) {
  return {[user32] { return InstalledLayouts(*user32); },
          [user32](const std::wstring& id) { return user32->Load(id.c_str(), KLF_NOTELLSHELL); },
          [user32](HKL layout) { user32->Unload(layout); },
          [user32](HKL layout) { user32->Activate(layout, 0); }};
}

}  // namespace

// Windows tells the window in front itself (WM_INPUTLANGCHANGE).
DesktopSession CurrentDesktopSession() {
  return {};
}

std::unique_ptr<LayoutSwitchWatch> WatchKeyboardLayoutSwitch(const DesktopSession&) {
  return nullptr;
}
std::unique_ptr<LayoutSwitchWatch> WatchWindowKeyboardLayoutSwitch(void*) {
  return nullptr;
}

namespace {

// The user's installed layouts and those Windows ships that both systems offer, through
// user32 loaded once for the book's life.
class WindowsLayoutBook final : public SystemLayoutBook {
 public:
  const LayoutCatalogue& Known() override {
    if (known_) return *known_;
    LayoutCatalogue known;
    if (Lib()->Loaded()) {
      for (const HKL layout : InstalledLayouts(*Lib())) {
        AddLayout(known, {ShownLayoutName(layout), LayoutName(layout), RecordedLayoutName(layout)});
      }
    }
    // The layouts both systems offer, those not listed yet, by the names Linux takes.
    for (const OfferedLayout& offered : OfferedLayouts()) {
      AddLayout(known, {offered.Windows, offered.Xkb, offered.Xkb});
    }
    known_ = std::move(known);
    return *known_;
  }

  CurrentLayout OpenCurrent(std::string& error) override {
    if (!Lib()->Loaded()) {
      error = Tr("no keyboard layouts here (user32 cannot be loaded)");
      return {};
    }
    const HKL current = Lib()->GetLayout(0);
    return {{ShownLayoutName(current), "", RecordedLayoutName(current), true}, Open("", error)};
  }

  std::unique_ptr<KeyboardLayout> Open(const std::string& key, std::string& error) override {
    if (!Lib()->Loaded()) {
      error = Tr("no keyboard layouts here (user32 cannot be loaded)");
      return nullptr;
    }
    return OpenWindowsLayout(TypingCalls(Lib()), ListCalls(Lib()), key, error);
  }

 private:
  // Loaded when a layout is first asked for, never by a command that needs none.
  const std::shared_ptr<User32>& Lib() {
    if (!user32_) user32_ = std::make_shared<User32>();
    return user32_;
  }

  std::shared_ptr<User32> user32_;
  std::optional<LayoutCatalogue> known_;
};

}  // namespace

std::unique_ptr<SystemLayoutBook> OpenSystemLayouts(const DesktopSession&) {
  return std::make_unique<WindowsLayoutBook>();
}

}  // namespace stripe
