#pragma once

#include <windows.h>

#include <memory>
#include <string>

namespace stripe::win32 {

// Where the windows hand each control's accessible name and description, for Windows'
// accessibility (MSAA, and UI Automation through it) to report to screen readers.
class AccessibleNamer {
 public:
  virtual ~AccessibleNamer() = default;
  virtual void Name(HWND control, const std::wstring& name, const std::wstring& description) = 0;
};

// The system's: dynamic annotation through oleacc's IAccPropServices, with COM started on
// this thread. ole32 and oleacc are loaded here, not at the program's start. Where the system
// has no such service (Wine's answers E_NOTIMPL), the names go nowhere and nothing fails.
std::unique_ptr<AccessibleNamer> MakeSystemAccessibleNamer();

}  // namespace stripe::win32
