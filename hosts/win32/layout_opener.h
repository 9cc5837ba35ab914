#pragma once

#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/keyboard_layout.h"
#include "hosts/win32/windows_layout.h"

namespace stripe {

// What opening a layout needs of user32 beyond typing: the user's installed layouts, and a
// layout Windows ships that the user has not installed, loaded for as long as it is used.
// The system's, or a test's.
struct LayoutListCalls {
  std::function<std::vector<HKL>()> Installed;      // GetKeyboardLayoutList
  std::function<HKL(const std::wstring& id)> Load;  // LoadKeyboardLayoutW
  std::function<void(HKL layout)> Unload;           // UnloadKeyboardLayout
  std::function<void(HKL layout)> Activate;         // ActivateKeyboardLayout
};

// A layout's name: its language's ("pt-BR"), and the layout's own number when it is not that
// language's first layout ("en-US 0409" is US, "en-US F001" one of its variants).
std::string LayoutName(HKL layout);

// The name a settings file records a layout by, which both systems open: the XKB name of a
// layout both have ("br"), else its identifier ("00000816"), else (a layout whose identifier
// the handle does not tell) its name.
std::string RecordedLayoutName(HKL layout);

// What a person reads for a layout: Windows' name for the layouts both systems have
// ("Portuguese (Brazil ABNT2)"), else its name.
std::string ShownLayoutName(HKL layout);

// The layout of that name: the one the user types on for "", one installed by its name
// ("pt-BR"), else one Windows ships by the names Linux's host takes, its own name or its
// identifier ("br", "Portuguese (Brazil ABNT2)", "00010416"). One the user has not installed
// is loaded without telling the shell and unloaded when the layout goes, and the user's own
// stays active: the user's list of input languages stays as it was. Null, with one line in
// `error`, for a name no layout answers to.
std::unique_ptr<KeyboardLayout> OpenWindowsLayout(const LayoutCalls& typing,
                                                  const LayoutListCalls& list,
                                                  const std::string& name, std::string& error);

}  // namespace stripe
