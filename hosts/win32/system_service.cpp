// The service the MSI installs ("CartavoxStripeSync", as LocalService): the service control
// manager tells it of HID interfaces arriving (RegisterDeviceNotification with the service's
// status handle), and its lines go to the Application event log under the source "Cartavox
// Stripe", whose message file is stripectl.exe itself (one message, the line as it is).
#include "core/system_service.h"

#include <windows.h>

#include <dbt.h>
extern "C" {
#include <hidsdi.h>
}

#include <condition_variable>
#include <deque>
#include <mutex>
#include <ostream>

#include "core/line_buffer.h"
#include "core/system_translation.h"
#include "core/translation.h"
#include "hosts/win32/wide_text.h"
#include "hosts/win32/windows_hid_host.h"

namespace stripe {
namespace {

constexpr wchar_t kServiceName[] = L"CartavoxStripeSync";
constexpr wchar_t kEventSource[] = L"Cartavox Stripe";
// The message file's one message: "%1".
constexpr DWORD kLineMessage = 1;

// The interfaces the control manager told of, named as the host enumerates them: the name an
// arrival carries may differ from SetupAPI's in case alone.
class Arrivals final : public DeviceWatcher {
 public:
  void Arrived(const std::wstring& path) {
    {
      std::lock_guard lock(mutex_);
      arrived_.push_back(path);
    }
    changed_.notify_all();
  }
  // Ends the wait at once: the service is stopping.
  void Wake() {
    {
      std::lock_guard lock(mutex_);
      woken_ = true;
    }
    changed_.notify_all();
  }

  std::optional<DeviceEvent> Wait(std::chrono::milliseconds timeout) override {
    std::unique_lock lock(mutex_);
    if (!changed_.wait_for(lock, timeout, [&] { return woken_ || !arrived_.empty(); }) ||
        arrived_.empty()) {
      return std::nullopt;
    }
    const std::wstring path = arrived_.front();
    arrived_.pop_front();
    lock.unlock();
    WindowsHidHost host;
    for (const std::string& hid_interface : host.EnumerateInterfaces()) {
      if (::CompareStringOrdinal(Wide(hid_interface).c_str(), -1, path.c_str(), -1, TRUE) ==
          CSTR_EQUAL) {
        return DeviceEvent{DeviceEvent::Kind::kAdded, hid_interface};
      }
    }
    return DeviceEvent{DeviceEvent::Kind::kAdded, Narrow(path)};
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<std::wstring> arrived_;
  bool woken_ = false;
};

// The Application event log under the service's source: a line that starts with the
// program's name is a failure said (an error), the others what was done with a reader.
class EventLog final {
 public:
  EventLog() : source_(::RegisterEventSourceW(nullptr, kEventSource)) {}
  ~EventLog() {
    if (source_) ::DeregisterEventSource(source_);
  }
  EventLog(const EventLog&) = delete;
  EventLog& operator=(const EventLog&) = delete;

  void Report(const std::string& line) {
    if (!source_ || line.empty()) return;
    const std::wstring wide = Wide(line);
    const wchar_t* strings[] = {wide.c_str()};
    const WORD type =
        line.rfind("stripectl: ", 0) == 0 ? EVENTLOG_ERROR_TYPE : EVENTLOG_INFORMATION_TYPE;
    ::ReportEventW(source_, type, 0, kLineMessage, nullptr, 1, 0, strings, nullptr);
  }

 private:
  HANDLE source_;
};

// What ServiceMain, which the control manager calls with no context of ours, works with.
struct Running {
  const ServiceBody* Body = nullptr;
  SERVICE_STATUS_HANDLE Status = nullptr;
  Arrivals Arrived;
  std::atomic<bool> Stop{false};
  int Code = 0;
};
Running* running = nullptr;

void SetState(DWORD state, DWORD exitCode = NO_ERROR) {
  SERVICE_STATUS status{};
  status.dwServiceType = SERVICE_WIN32_OWN_PROCESS;
  status.dwCurrentState = state;
  status.dwControlsAccepted =
      state == SERVICE_RUNNING ? SERVICE_ACCEPT_STOP | SERVICE_ACCEPT_SHUTDOWN : 0;
  status.dwWin32ExitCode = exitCode == NO_ERROR ? NO_ERROR : ERROR_SERVICE_SPECIFIC_ERROR;
  status.dwServiceSpecificExitCode = exitCode;
  status.dwWaitHint = state == SERVICE_RUNNING || state == SERVICE_STOPPED ? 0 : 5000;
  ::SetServiceStatus(running->Status, &status);
}

DWORD WINAPI Control(DWORD control, DWORD type, void* data, void*) {
  switch (control) {
    case SERVICE_CONTROL_STOP:
    case SERVICE_CONTROL_SHUTDOWN:
      running->Stop = true;
      running->Arrived.Wake();
      SetState(SERVICE_STOP_PENDING);
      return NO_ERROR;
    case SERVICE_CONTROL_DEVICEEVENT: {
      const auto* header = static_cast<const DEV_BROADCAST_HDR*>(data);
      if (type == DBT_DEVICEARRIVAL && header &&
          header->dbch_devicetype == DBT_DEVTYP_DEVICEINTERFACE) {
        running->Arrived.Arrived(
            reinterpret_cast<const DEV_BROADCAST_DEVICEINTERFACE_W*>(header)->dbcc_name);
      }
      return NO_ERROR;
    }
    case SERVICE_CONTROL_INTERROGATE:
      return NO_ERROR;
    default:
      return ERROR_CALL_NOT_IMPLEMENTED;
  }
}

void WINAPI ServiceMain(DWORD, wchar_t**) {
  running->Status = ::RegisterServiceCtrlHandlerExW(kServiceName, Control, nullptr);
  if (!running->Status) return;
  DEV_BROADCAST_DEVICEINTERFACE_W filter{};
  filter.dbcc_size = sizeof filter;
  filter.dbcc_devicetype = DBT_DEVTYP_DEVICEINTERFACE;
  ::HidD_GetHidGuid(&filter.dbcc_classguid);
  HDEVNOTIFY notification =
      ::RegisterDeviceNotificationW(running->Status, &filter, DEVICE_NOTIFY_SERVICE_HANDLE);
  SetState(SERVICE_RUNNING);
  {
    EventLog events;
    // Each line written, an entry of the event log.
    LineBuffer lines([&](const std::string& line) { events.Report(line); });
    std::ostream log(&lines);
    if (!notification) {
      // TRANSLATORS: {1} Windows' error code.
      log << "stripectl: "
          << Fill(Tr("Windows tells this service of no reader plugged in (error {1}): only the "
                     "readers attached when it starts are programmed"),
                  {std::to_string(::GetLastError())})
          << std::endl;
    }
    ServiceLink link{running->Arrived, running->Stop, log};
    running->Code = (*running->Body)(link);
    log << std::flush;
  }
  if (notification) ::UnregisterDeviceNotification(notification);
  SetState(SERVICE_STOPPED, static_cast<DWORD>(running->Code));
}

std::optional<int> RunAsService(const ServiceBody& body, std::string& error) {
  Running state;
  state.Body = &body;
  running = &state;
  wchar_t name[] = L"CartavoxStripeSync";
  const SERVICE_TABLE_ENTRYW table[] = {{name, ServiceMain}, {nullptr, nullptr}};
  const bool served = ::StartServiceCtrlDispatcherW(table);
  const DWORD code = ::GetLastError();
  running = nullptr;
  if (served) return state.Code;
  error = code == ERROR_FAILED_SERVICE_CONTROLLER_CONNECT
              ? Tr("service runs only as the Windows service the installer sets up "
                   "(CartavoxStripeSync), not from a prompt")
              // TRANSLATORS: {1} Windows' error code.
              : Fill(Tr("the Windows service could not start (error {1})"), {std::to_string(code)});
  return std::nullopt;
}

}  // namespace

const ServiceRunner kSystemService = RunAsService;

}  // namespace stripe
