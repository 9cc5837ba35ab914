// What Windows' own accessibility reports of the configurator's key boxes, read back as a
// screen reader reads it (AccessibleObjectFromWindow, get_accName), in this process. Windows
// reports the names the window hands to IAccPropServices; Wine's IAccPropServices takes none
// (E_NOTIMPL), which this test says and skips on, the names then being checked through the
// kit's seam (window_scenarios_test.cpp).
#include <gtest/gtest.h>

#include <windows.h>

#include <initguid.h>
#include <oleacc.h>

#include "hosts/win32/wide_text.h"
#include "tests/ui/window_rig.h"
#include "ui/win32/configurator/configurator_window.h"

namespace stripe {
namespace {

// Whether this system keeps names handed to IAccPropServices.
bool AnnotationsKept(HWND control) {
  IAccPropServices* services = nullptr;
  if (FAILED(::CoCreateInstance(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER,
                                IID_IAccPropServices, reinterpret_cast<void**>(&services)))) {
    return false;
  }
  const HRESULT kept = services->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT),
                                                CHILDID_SELF, PROPID_ACC_HELP, L"probe");
  services->ClearHwndProps(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                           &PROPID_ACC_HELP, 1);
  services->Release();
  return SUCCEEDED(kept);
}

std::string SpokenName(HWND control) {
  IAccessible* accessible = nullptr;
  if (FAILED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT),
                                          IID_IAccessible,
                                          reinterpret_cast<void**>(&accessible)))) {
    return {};
  }
  VARIANT self{};
  self.vt = VT_I4;
  self.lVal = CHILDID_SELF;
  BSTR name = nullptr;
  std::string spoken;
  if (accessible->get_accName(self, &name) == S_OK && name) spoken = Narrow(name);
  ::SysFreeString(name);
  accessible->Release();
  return spoken;
}

TEST(Win32AccessibilityTest, AScreenReaderHearsTheKeyBoxesNames) {
  testing::WindowRig<win32::configurator::ConfiguratorWindow> rig;
  HWND key = rig.window.Control("Ccode53");
  ASSERT_TRUE(key);
  if (!AnnotationsKept(key)) {
    GTEST_SKIP() << "this system's IAccPropServices keeps no names (Wine answers E_NOTIMPL)";
  }
  EXPECT_EQ(SpokenName(key), "Trilha 2, Separador, código 3");
  EXPECT_EQ(SpokenName(rig.window.Control("ctrl11")), "Trilha 1, Início, CTRL do código 1");
}

}  // namespace
}  // namespace stripe
