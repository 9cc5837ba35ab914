/*
 * Attaches names and descriptions to controls through the accessibility property service. The
 * constructor loads ole32, starts COM and creates the service; if a step fails, services_ stays
 * null and naming does nothing. The destructor undoes only the steps that succeeded.
 */
#include "ui/win32/shared/accessible_namer.h"

#include <initguid.h>
#include <objbase.h>
#include <oleacc.h>

#include "hosts/win32/dll_function.h"

namespace stripe::win32 {
namespace {

class PropServicesNamer final : public AccessibleNamer {
 public:
  PropServicesNamer() : ole32_(::LoadLibraryW(L"ole32.dll")) {
    if (!ole32_) return;
    const auto initialize = DllFunction<decltype(&::CoInitializeEx)>(ole32_, "CoInitializeEx");
    const auto create = DllFunction<decltype(&::CoCreateInstance)>(ole32_, "CoCreateInstance");
    uninitialize_ = DllFunction<decltype(&::CoUninitialize)>(ole32_, "CoUninitialize");
    // COM is not started unless it can also be ended, since each successful start needs its
    // matching uninitialize.
    if (!initialize || !create || !uninitialize_) return;
    const HRESULT started = initialize(nullptr, COINIT_APARTMENTTHREADED);
    // S_FALSE: already started on this thread, which still takes an uninitialize.
    started_ = SUCCEEDED(started);
    // RPC_E_CHANGED_MODE means COM already runs on this thread in the other threading mode: the
    // service can still be created, but this call must not be balanced, so started_ stays false.
    if (!started_ && started != RPC_E_CHANGED_MODE) return;
    create(CLSID_AccPropServices, nullptr, CLSCTX_INPROC_SERVER, IID_IAccPropServices,
           reinterpret_cast<void**>(&services_));
  }
  // The order matters: the service is released while COM still runs, and ole32 goes last because
  // uninitialize_ points into it. This must happen on the constructing thread, as COM is started
  // per thread.
  ~PropServicesNamer() override {
    if (services_) services_->Release();
    if (started_) uninitialize_();
    if (ole32_) ::FreeLibrary(ole32_);
  }
  PropServicesNamer(const PropServicesNamer&) = delete;
  PropServicesNamer& operator=(const PropServicesNamer&) = delete;

  void Name(HWND control, const std::wstring& name, const std::wstring& description) override {
    if (!services_) return;
    // An empty text is skipped, so the control keeps what Windows reports for it by itself.
    if (!name.empty()) {
      services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                PROPID_ACC_NAME, name.c_str());
    }
    if (!description.empty()) {
      services_->SetHwndPropStr(control, static_cast<DWORD>(OBJID_CLIENT), CHILDID_SELF,
                                PROPID_ACC_DESCRIPTION, description.c_str());
    }
  }

 private:
  HMODULE ole32_;
  decltype(&::CoUninitialize) uninitialize_ = nullptr;
  bool started_ = false;
  IAccPropServices* services_ = nullptr;
};

}  // namespace

std::unique_ptr<AccessibleNamer> MakeSystemAccessibleNamer() {
  return std::make_unique<PropServicesNamer>();
}

}  // namespace stripe::win32
