#include "ui/win32/shared/form_window.h"

#include "hosts/win32/wide_text.h"
#include "ui/win32/shared/application_window.h"

namespace stripe::win32 {
void RegisterProgramClass(WNDCLASSEXW kind) {
  const HINSTANCE program = ::GetModuleHandleW(nullptr);
  WNDCLASSEXW registered{};
  registered.cbSize = sizeof registered;
  if (::GetClassInfoExW(program, kind.lpszClassName, &registered)) return;
  kind.cbSize = sizeof kind;
  kind.hInstance = program;
  kind.hIcon = ::LoadIconW(program, MAKEINTRESOURCEW(1));
  ::RegisterClassExW(&kind);
}

void RegisterFormClass(const wchar_t* name) {
  WNDCLASSEXW kind{};
  kind.lpfnWndProc = DefWindowProcW;  // each window puts its own in place on creation
  kind.hCursor = ::LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  kind.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  kind.lpszClassName = name;
  RegisterProgramClass(kind);
}

void FormWindow::CreateForm(const wchar_t* className, const std::string& caption, DWORD style,
                            bool menu, int clientWidth, int clientHeight, int dpi,
                            std::optional<POINT> place, HWND owner) {
  owned_ = owner != nullptr;
  style_ = style;
  menu_ = menu;
  RegisterFormClass(className);
  const SIZE frame = FrameSize(clientWidth, clientHeight, dpi);
  const int width = frame.cx;
  const int height = frame.cy;
  if (!place) {
    // The primary monitor's work area, in its own pixels whatever the DPI.
    MONITORINFO monitor{};
    monitor.cbSize = sizeof monitor;
    ::GetMonitorInfoW(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT desktop = monitor.rcWork;
    place = POINT{desktop.left + (desktop.right - desktop.left - width) / 2,
                  desktop.top + (desktop.bottom - desktop.top - height) / 2};
  }
  window_ = ::CreateWindowExW(WS_EX_CONTROLPARENT, className, Wide(caption).c_str(), style,
                              place->x, place->y, width, height, owner, nullptr,
                              ::GetModuleHandleW(nullptr), nullptr);
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  ::SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&FormWindow::Proc));
}

SIZE FormWindow::FrameSize(int clientWidth, int clientHeight, int dpi) const {
  RECT frame{0, 0, clientWidth, clientHeight};
  dpiAnswers_.FrameAround(frame, style_, menu_, WS_EX_CONTROLPARENT, dpi);
  return {frame.right - frame.left, frame.bottom - frame.top};
}

FormWindow::~FormWindow() {
  DestroyForm();
}

void FormWindow::DestroyForm() {
  if (!window_) return;
  // Taken down by its owner rather than closed by the user: the message loop is not told to
  // end, and nothing reaches the derived window any more.
  ::SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
  ::DestroyWindow(window_);
  window_ = nullptr;
}

void FormWindow::DpiChanged(int, const RECT& suggested) {
  ::SetWindowPos(window_, nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
}

bool FormWindow::ClickFocusedButton() {
  HWND focus = ::GetFocus();
  if (!focus || !::IsChild(window_, focus)) return false;
  const LRESULT code = ::SendMessageW(focus, WM_GETDLGCODE, 0, 0);
  if ((code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) == 0) return false;
  ::SendMessageW(focus, BM_CLICK, 0, 0);
  return true;
}

void FormWindow::EnterOrEscape(bool enter) {
  if (enter) ClickFocusedButton();
}

void FormWindow::Close() {
  ::DestroyWindow(window_);
}

LRESULT CALLBACK FormWindow::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<FormWindow*>(::GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self) {
    switch (message) {
      case WM_COMMAND:
        // The dialog navigation turns Enter into IDOK and Escape into IDCANCEL, from no
        // control. On the form the programs were drawn on, the focused push button is the
        // default one, so Enter clicks it and does nothing elsewhere; Escape does nothing.
        if (lParam == 0 && (LOWORD(wParam) == IDOK || LOWORD(wParam) == IDCANCEL)) {
          self->EnterOrEscape(LOWORD(wParam) == IDOK);
          return 0;
        }
        // An exception may not cross the system's frames of the message loop: it is kept,
        // the window closed, and the program's frame shows it once the loop has ended.
        try {
          self->Command(LOWORD(wParam), HIWORD(wParam));
        } catch (const std::exception&) {
          self->failure_ = std::current_exception();
          ::DestroyWindow(window);
        }
        return 0;
      case WM_INPUTLANGCHANGE:
        self->InputLanguageChanged();
        break;  // Windows passes it on to the window's controls
      case WM_DPICHANGED:
        self->DpiChanged(HIWORD(wParam), *reinterpret_cast<const RECT*>(lParam));
        return 0;
      case WM_SYSCOMMAND:
        if (MinimizeThroughOwner(window, wParam)) return 0;
        break;
      case WM_CLOSE:
        if (self->owned_) {
          ::ShowWindow(window, SW_HIDE);
          return 0;
        }
        break;
      case WM_DESTROY:
        self->window_ = nullptr;
        if (!self->owned_) ::PostQuitMessage(0);
        return 0;
      default:
        break;
    }
  }
  return ::DefWindowProcW(window, message, wParam, lParam);
}

}  // namespace stripe::win32
