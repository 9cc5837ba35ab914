/*
 * Stands in for the namer a window is given, keeping the latest name for each control so a test
 * can read it back as narrow text; a control never named reads as empty.
 */
#pragma once

#include <windows.h>

#include <map>
#include <string>

#include "hosts/win32/wide_text.h"
#include "ui/win32/shared/accessible_namer.h"

// The names a window hands to Windows' accessibility, recorded.
namespace stripe::win32::testing_names {

class Recorder final : public AccessibleNamer {
 public:
  void Name(HWND control, const std::wstring& name, const std::wstring&) override {
    names_[control] = name;
  }
  std::string NameOf(HWND control) const {
    const auto found = names_.find(control);
    return found == names_.end() ? std::string() : Narrow(found->second);
  }

 private:
  std::map<HWND, std::wstring> names_;
};

}  // namespace stripe::win32::testing_names
