#include "ui/win32/shared/reader_memo.h"

#include <optional>

#include "core/memo_lines.h"
#include "core/us_keyboard.h"
#include "hosts/win32/wide_text.h"

namespace stripe::win32 {
namespace {

bool Down(int key) {
  return ::GetKeyState(key) < 0;
}

}  // namespace

std::wstring EditText(const std::string& text) {
  std::wstring wide;
  for (const wchar_t c : Wide(text)) {
    if (c == L'\n') wide += L'\r';
    wide += c;
  }
  return wide;
}

std::string WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(::GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(
      ::GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return Narrow(text);
}

void ReaderMemo::Attach(HWND edit, std::function<bool(const MemoKey&)> handler) {
  edit_ = edit;
  handler_ = std::move(handler);
  ::SetWindowLongPtrW(edit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  editProc_ = reinterpret_cast<WNDPROC>(
      ::SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ReaderMemo::Proc)));
}

std::string ReaderMemo::Text() const {
  std::string text = WindowText(edit_);
  std::erase(text, '\r');
  return text;
}

void ReaderMemo::SetText(const std::string& text) {
  ::SetWindowTextW(edit_, EditText(text).c_str());
}

std::string ReaderMemo::LastLine() const {
  return stripe::LastLine(Text());
}

void ReaderMemo::AppendLine(const std::string& line) {
  const int end = ::GetWindowTextLengthW(edit_);
  ::SendMessageW(edit_, EM_SETSEL, static_cast<WPARAM>(end), end);
  Insert(EditText(LineInsertion(Text(), line)));
  // Text the program inserts must leave the last verdicts and "Fim do Teste" in sight.
  ::SendMessageW(edit_, EM_SCROLLCARET, 0, 0);
}

void ReaderMemo::InsertTyped(char32_t character) {
  if (character == U'\r') return Insert(L"\r\n");
  std::wstring unit;
  if (character < 0x10000) {
    unit += static_cast<wchar_t>(character);
  } else {
    const char32_t above = character - 0x10000;
    unit += static_cast<wchar_t>(0xD800 + (above >> 10));
    unit += static_cast<wchar_t>(0xDC00 + (above & 0x3FF));
  }
  Insert(unit);
}

void ReaderMemo::Insert(const std::wstring& text) {
  ::SendMessageW(edit_, EM_REPLACESEL, FALSE, reinterpret_cast<LPARAM>(text.c_str()));
}

LRESULT CALLBACK ReaderMemo::Proc(HWND edit, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* self = reinterpret_cast<ReaderMemo*>(::GetWindowLongPtrW(edit, GWLP_USERDATA));
  return self->Handle(message, wParam, lParam);
}

LRESULT ReaderMemo::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_GETDLGCODE: {
      // A multi-line edit asks for every key; Tab is left to the dialog's navigation.
      LRESULT code = ::CallWindowProcW(editProc_, edit_, message, wParam, lParam);
      const auto* pending = reinterpret_cast<const MSG*>(lParam);
      if (pending && pending->message == WM_KEYDOWN && pending->wParam == VK_TAB) {
        code &= ~static_cast<LRESULT>(DLGC_WANTALLKEYS | DLGC_WANTTAB);
      }
      return code;
    }
    case WM_KEYDOWN:
      // A multi-line edit in a window that navigates as a dialog closes its parent on
      // Escape: here that is the test group. Escape does nothing in the memo.
      if (wParam == VK_ESCAPE) return 0;
      return ::CallWindowProcW(editProc_, edit_, message, wParam, lParam);
    case WM_CHAR:
    case WM_DEADCHAR:
      return TypedCharacter(message, wParam, lParam);
    default:
      return ::CallWindowProcW(editProc_, edit_, message, wParam, lParam);
  }
}

// The key message carries the physical key's scan code, which the Windows layout has not
// touched. A dead key of the Windows layout types nothing of its own, but its key still
// counts as the key it is.
LRESULT ReaderMemo::TypedCharacter(UINT message, WPARAM wParam, LPARAM lParam) {
  MemoKey key;
  key.CtrlOrAlt = Down(VK_CONTROL) || Down(VK_MENU);
  const auto scanCode = static_cast<std::uint32_t>((lParam >> 16) & 0xFF);
  const bool extended = (lParam & (1 << 24)) != 0;
  key.UsCharacter = UsCharacterOfScanCode(scanCode, extended, Down(VK_SHIFT),
                                          (::GetKeyState(VK_CAPITAL) & 1) != 0);
  if (message == WM_CHAR) {
    key.Text = std::u32string(1, static_cast<char32_t>(wParam));
    key.Enter = wParam == L'\r';
  }
  if (handler_ && handler_(key)) return 0;
  return ::CallWindowProcW(editProc_, edit_, message, wParam, lParam);
}

}  // namespace stripe::win32
