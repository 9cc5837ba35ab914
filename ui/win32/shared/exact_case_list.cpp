/*
 * Subclasses a combo box's drop-down list so that its string searches try an exact match, case
 * included, before the list's own search. The list's former procedure is kept as a window
 * property, through which ListProc passes on other messages and reads the entries.
 */
#include "ui/win32/shared/exact_case_list.h"

#include <string>

namespace stripe::win32 {
namespace {

constexpr const wchar_t* kListProcProperty = L"StripeListProc";

LRESULT CALLBACK ListProc(HWND list, UINT message, WPARAM wParam, LPARAM lParam) {
  // Read before anything else: WM_NCDESTROY removes the property, yet the last call below still
  // needs the procedure.
  const auto listProc = reinterpret_cast<WNDPROC>(::GetPropW(list, kListProcProperty));
  if ((message == LB_FINDSTRING || message == LB_FINDSTRINGEXACT) && lParam != 0) {
    const std::wstring wanted = reinterpret_cast<const wchar_t*>(lParam);
    const auto count = ::CallWindowProcW(listProc, list, LB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
      const auto length =
          ::CallWindowProcW(listProc, list, LB_GETTEXTLEN, static_cast<WPARAM>(i), 0);
      // With entries "a" and "A" and "A" wanted, both pass this length test, the comparison
      // rejects index 0, and 1 is returned.
      if (length != static_cast<LRESULT>(wanted.size())) continue;
      // One character more than the length, for the terminating null that LB_GETTEXT writes; it is
      // cut off again before comparing.
      std::wstring entry(static_cast<std::size_t>(length) + 1, L'\0');
      ::CallWindowProcW(listProc, list, LB_GETTEXT, static_cast<WPARAM>(i),
                        reinterpret_cast<LPARAM>(entry.data()));
      entry.resize(static_cast<std::size_t>(length));
      if (entry == wanted) return i;
    }
  } else if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(list, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(listProc));
    ::RemovePropW(list, kListProcProperty);
  }
  return ::CallWindowProcW(listProc, list, message, wParam, lParam);
}

}  // namespace

// Call it once per box: a second call would store ListProc as its own predecessor, and it would
// call itself without end.
void FindExactCaseInList(HWND comboBox) {
  COMBOBOXINFO info{};
  info.cbSize = sizeof info;
  if (!::GetComboBoxInfo(comboBox, &info) || !info.hwndList) return;
  const LONG_PTR listProc = ::GetWindowLongPtrW(info.hwndList, GWLP_WNDPROC);
  ::SetPropW(info.hwndList, kListProcProperty, reinterpret_cast<HANDLE>(listProc));
  ::SetWindowLongPtrW(info.hwndList, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ListProc));
}

}  // namespace stripe::win32
