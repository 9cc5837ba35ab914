#include "ui/win32/shared/application_window.h"

#include "app/window_texts.h"
#include "hosts/win32/wide_text.h"
#include "ui/win32/shared/form_window.h"

namespace stripe::win32 {
namespace {
constexpr const wchar_t* kClass = L"TApplication";
}

ApplicationWindow::ApplicationWindow() {
  WNDCLASSEXW kind{};
  kind.lpfnWndProc = &ApplicationWindow::Proc;
  kind.lpszClassName = kClass;
  RegisterProgramClass(kind);
  // Visible but of no size, in the middle of the screen: a taskbar entry and nothing else.
  window_ =
      ::CreateWindowExW(0, kClass, Wide(kApplicationTitle).c_str(),
                        WS_POPUP | WS_CAPTION | WS_CLIPSIBLINGS | WS_SYSMENU | WS_MINIMIZEBOX,
                        ::GetSystemMetrics(SM_CXSCREEN) / 2, ::GetSystemMetrics(SM_CYSCREEN) / 2, 0,
                        0, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

ApplicationWindow::~ApplicationWindow() {
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  ::DestroyWindow(window_);
}

void ApplicationWindow::Own(HWND mainWindow) {
  main_ = mainWindow;
  // An owned window has no taskbar entry of its own.
  ::SetWindowLongPtrW(main_, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(window_));
  ::SetWindowPos(window_, nullptr, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

LRESULT CALLBACK ApplicationWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* self =
      reinterpret_cast<ApplicationWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  HWND main = self ? self->main_ : nullptr;
  if (main && ::IsWindow(main)) {
    switch (message) {
      case WM_CLOSE:  // "Close window" on the taskbar entry
        ::SendMessageW(main, WM_CLOSE, 0, 0);
        return 0;
      case WM_SETFOCUS:  // the taskbar entry was clicked
        if (::IsWindowEnabled(main)) ::SetActiveWindow(main);
        return 0;
      case WM_SYSCOMMAND:
        // The main window goes down with the entry and comes back with it.
        if ((wParam & 0xFFF0) == SC_MINIMIZE) {
          ::ShowWindow(main, SW_HIDE);
        } else if ((wParam & 0xFFF0) == SC_RESTORE) {
          const LRESULT result = ::DefWindowProcW(window, message, wParam, lParam);
          ::ShowWindow(main, SW_SHOW);
          if (::IsWindowEnabled(main)) ::SetActiveWindow(main);
          return result;
        }
        break;
      default:
        break;
    }
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

bool MinimizeThroughOwner(HWND window, WPARAM command) {
  HWND owner = ::GetWindow(window, GW_OWNER);
  if ((command & 0xFFF0) != SC_MINIMIZE || !owner) return false;
  ::SendMessageW(owner, WM_SYSCOMMAND, SC_MINIMIZE, 0);
  return true;
}

}  // namespace stripe::win32
