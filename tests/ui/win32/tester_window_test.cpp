// The tester's Win32 window, created in-process under Wine: its controls where the layout
// tables put them, the panel covered yet reached by Tab, and whole test runs typed in as the
// key messages of a German Windows layout.
#include "ui/win32/tester/tester_window.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/control_places.h"
#include "core/swipe_check.h"
#include "tests/fakes/expected_lines.h"
#include "tests/fakes/fake_hid_host.h"
#include "tests/fakes/preset_reports.h"
#include "tests/fakes/recording_notifier.h"
#include "tests/fakes/recording_sleeper.h"
#include "tests/fakes/temp_dir.h"
#include "tests/fakes/worked_example.h"
#include "tests/ui/win32/window_probe.h"
#include "tests/ui/window_rig.h"
#include "ui/win32/shared/check_boxes.h"

namespace stripe::win32::tester {
namespace {

using Strings = std::vector<std::string>;
using testing::ClassOf;

// A key of a German keyboard: the scan code of the key the reader pressed for a US
// character, and what the German layout makes of it. '=' is a dead key there.
struct GermanKey {
  // What Type looks a key up by, and what the memo is expected to show for it.
  char Us;
  unsigned Scan;
  bool Shift;
  wchar_t German;
  // Makes Press send WM_DEADCHAR in place of WM_CHAR.
  bool Dead = false;
};
// Type can only enter the characters listed here. RealKeyInputUnderTheSystemLayout picks rows 0,
// 2, 3 and 5 by index, so a new row belongs at the end.
constexpr GermanKey kGermanKeys[] = {
    {';', 0x27, false, L'\u00F6'}, {'1', 0x02, false, L'1'}, {'2', 0x03, false, L'2'},
    {'?', 0x35, true, L'_'},       {'%', 0x06, true, L'%'},  {'\r', 0x1C, false, L'\r'},
    {'f', 0x21, false, L'f'},      {'F', 0x21, true, L'F'},  {'=', 0x0D, false, L'\u00B4', true},
    {'^', 0x07, true, L'&'},       {'y', 0x15, false, L'z'},
};

// The rig is a base class, so each test reaches its `window` directly and gets a fresh one.
class Win32TesterTest : public ::testing::Test, protected testing::WindowRig<TesterWindow> {
 protected:
  explicit Win32TesterTest(std::vector<testing::FakeDevice> devices = {testing::SaneReader()})
      : WindowRig(std::move(devices)) {}
  // The keyboard state belongs to the thread and outlives the fixture, so it is cleared here for
  // the next test in the same process.
  ~Win32TesterTest() override { SetModifiers(false, false); }

  // Returns a handle, so it can only use EXPECT: with an unknown name the test fails but runs on
  // with a null handle.
  HWND Find(const char* name) {
    HWND control = window.Control(name);
    EXPECT_NE(control, nullptr) << name;
    return control;
  }
  HWND Memo() { return Find("Memo1"); }
  // Splits at each '\n' and keeps empty pieces: "a\n" gives {"a", ""} and an empty memo gives
  // {""}. The result therefore has at least one entry, and Lines().back() is valid at any time.
  Strings Lines() {
    Strings lines;
    std::string text = window.MemoBox().Text();
    for (std::size_t start = 0;;) {
      const auto end = text.find('\n', start);
      lines.push_back(text.substr(start, end - start));
      if (end == std::string::npos) return lines;
      start = end + 1;
    }
  }
  void Click(const char* button) { ::SendMessageW(Find(button), BM_CLICK, 0, 0); }

  // Reads the whole state first and changes only Shift and Caps Lock, so the other keys stay as
  // they were.
  static void SetModifiers(bool shift, bool capsLock) {
    BYTE state[256] = {};
    ::GetKeyboardState(state);
    // The high bit, 0x80, means the key is down.
    state[VK_SHIFT] = state[VK_LSHIFT] = shift ? 0x80 : 0;
    // Caps Lock counts by its low bit, the toggle, not by being held down.
    state[VK_CAPITAL] = capsLock ? 1 : 0;
    ::SetKeyboardState(state);
  }
  // One key as Windows delivers it under the German layout: the key-down message, then the
  // character (or dead character) message that TranslateMessage makes of it, each with the
  // key's scan code, through the program's own loop.
  void Press(const GermanKey& key, bool capsLock = false) {
    SetModifiers(key.Shift, capsLock);
    // Bits 0 to 15 hold the repeat count, 1, and bits 16 to 23 the scan code: for ';' (0x27) this
    // gives 0x00270001.
    const LPARAM lParam = 1 | static_cast<LPARAM>(key.Scan << 16);
    // The virtual key comes from the layout the thread really has; only the character sent below
    // is the German one.
    const UINT virtualKey = ::MapVirtualKeyW(key.Scan, MAPVK_VSC_TO_VK);
    // Deliver does not call TranslateMessage, so no character message follows by itself and the
    // next call has to supply it.
    testing::Deliver(window.Window(), {Memo(), WM_KEYDOWN, virtualKey, lParam, 0, {}});
    testing::Deliver(
        window.Window(),
        {Memo(), key.Dead ? static_cast<UINT>(WM_DEADCHAR) : WM_CHAR, key.German, lParam, 0, {}});
    SetModifiers(false, false);
  }
  void Type(const std::string& text) {
    for (const char c : text) {
      const auto key = std::find_if(std::begin(kGermanKeys), std::end(kGermanKeys),
                                    [c](const GermanKey& k) { return k.Us == c; });
      // The ASSERT leaves only Type, not the test that called it: the keys before the unknown one
      // stay typed and the caller goes on.
      ASSERT_NE(key, std::end(kGermanKeys)) << c;
      Press(*key);
    }
  }
  void Swipe(const std::string& line) { Type(line + "\r"); }
};

TEST_F(Win32TesterTest, EveryControlStandsWhereTheTablesSay) {
  RECT client{};
  ::GetClientRect(window.Window(), &client);
  // The sizes here and the places below are compared unscaled, so this test holds at 96 dpi.
  EXPECT_EQ(client.right, 505);
  EXPECT_EQ(client.bottom, 325);
  EXPECT_EQ(WindowText(window.Window()), "Programa de Teste do Leitor Magnético USB - Versão 1.0");
  EXPECT_NE(::GetWindowLongW(window.Window(), GWL_STYLE) & WS_THICKFRAME, 0) << "sizeable border";
  EXPECT_EQ(::GetMenu(window.Window()), nullptr);
  RECT frame{}, desktop{};
  ::GetWindowRect(window.Window(), &frame);
  ::SystemParametersInfoW(SPI_GETWORKAREA, 0, &desktop, 0);
  // Compares the doubled centres to avoid halves. A frame 521 wide on a work area of 1280 starts
  // at 379 and ends at 900: 1279 against 1280, the one pixel that rounding may cost.
  EXPECT_LE(std::abs((frame.left + frame.right) - (desktop.left + desktop.right)), 1) << "centred";
  EXPECT_LE(std::abs((frame.top + frame.bottom) - (desktop.top + desktop.bottom)), 1);

  for (const ControlPlace& place : TesterPlaces()) {
    HWND control = Find(place.Name.c_str());
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(::GetDlgCtrlID(control), window.ControlId(place.Name)) << place.Name;
    // Places in the table count from the parent's client area, so a control in a group box is
    // measured from that group and not from the window.
    const Box box = testing::BoxWithin(control, ::GetParent(control));
    EXPECT_EQ(box, place.Place) << place.Name << ": " << box.Left << "," << box.Top << " "
                                << box.Width << "x" << box.Height;
  }
  EXPECT_EQ(::GetParent(Memo()), Find("GroupBox1"));
  EXPECT_EQ(::GetParent(Find("code83")), Find("GroupBox5"));
  EXPECT_EQ(WindowText(Find("GroupBox1")), "Teste do Leitor Magnético USB ");
  EXPECT_EQ(ClassOf(Memo()), "Edit");
  EXPECT_NE(::GetWindowLongW(Memo(), GWL_STYLE) & ES_MULTILINE, 0);
  EXPECT_EQ(Lines(), (Strings{"", "", "", "Teste do Leitor Magnético USB Trilha 2 / Trilha 1 e 2",
                              "", "Para iniciar o teste, click nos botões abaixo"}));
  EXPECT_FALSE(::IsWindowEnabled(Memo()));
  EXPECT_EQ(WindowText(Find("Button1")), "Trilha 2");
  EXPECT_EQ(WindowText(Find("Button5")), "Trilha 1 e 2");
  EXPECT_EQ(WindowText(Find("Button2")), "Trilha 12");
  EXPECT_EQ(WindowText(Find("Button4")), "Trilha 2 vurt");
  EXPECT_EQ(WindowText(Find("CheckBox2")), "Habilita string de erro trilha 1");
  EXPECT_EQ(WindowText(Find("Label33")), "Programação OK");
  EXPECT_FALSE(::IsWindowVisible(Find("Label33")));
  for (const ControlPlace& place : TesterPlaces()) {
    // Drops the two-digit suffix: "code11" becomes "code" and "shift11" becomes "shift". Other
    // names, such as "Memo1" cut to "Mem", match neither branch.
    const std::string prefix = place.Name.substr(0, place.Name.size() - 2);
    if (prefix == "code") {
      EXPECT_EQ(WindowText(Find(place.Name.c_str())), "0") << place.Name;
      EXPECT_EQ(::SendMessageW(Find(place.Name.c_str()), EM_GETLIMITTEXT, 0, 0), 2);
    } else if (prefix == "ctrl" || prefix == "shift") {
      EXPECT_EQ(WindowText(Find(place.Name.c_str())), prefix == "ctrl" ? "CTRL" : "SHIFT");
      EXPECT_FALSE(IsTicked(Find(place.Name.c_str()))) << place.Name;
    }
  }
}

TEST_F(Win32TesterTest, ThePanelIsEnabledButCoveredByTheTestGroup) {
  ::ShowWindow(window.Window(), SW_SHOW);
  ::UpdateWindow(window.Window());
  HWND group = Find("GroupBox1");
  for (const char* covered :
       {"CheckBox1", "GroupBox2", "GroupBox5", "code11", "Button2", "Button4"}) {
    HWND control = Find(covered);
    EXPECT_TRUE(::IsWindowEnabled(control)) << covered;
    EXPECT_TRUE(::IsWindowVisible(control)) << covered;
    RECT rect{};
    ::GetWindowRect(control, &rect);
    const POINT centre{(rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2};
    // Finds the window on top at that point, which needs the form shown first. Either the group
    // itself or one of its children may lie there; both hide the panel from the mouse.
    HWND top = ::WindowFromPoint(centre);
    EXPECT_TRUE(top == group || ::IsChild(group, top)) << covered << " shows " << ClassOf(top);
  }
}

TEST_F(Win32TesterTest, Track2RunTypedOnAGermanLayoutEndsTheTest) {
  Click("Button1");
  for (int card = 0; card < 4; ++card) Swipe(kExpectedTrack2);
  // Three opening lines, two for each of the four cards and the closing one make twelve. No empty
  // line follows "Fim do Teste".
  Strings expected{"Programando Trilha 2...", "Programação OK", "Passe o Cartão..."};
  for (int card = 0; card < 4; ++card) {
    expected.push_back(kExpectedTrack2);
    expected.push_back("OK");
  }
  expected.push_back("Fim do Teste");
  EXPECT_EQ(Lines(), expected);
  EXPECT_FALSE(::IsWindowEnabled(Memo()));
  EXPECT_EQ(window.Check().Mode(), TestMode::None);
}

TEST_F(Win32TesterTest, KeysAreReadAsTheUsLayoutTypesThem) {
  Click("Button1");
  // The characters sent are the acute accent (dead), '&', 'z', 'ö' and '_', so the expected text
  // can only come from the scan codes and Shift. Without Enter the line stays open for the keys
  // below.
  Type("=^y;?");
  EXPECT_EQ(Lines().back(), "=^y;?") << "dead keys and moved keys of the German layout";
  // Caps Lock turns letters only; Shift turns them back.
  const GermanKey f{'f', 0x21, false, L'F'}, shiftF{'F', 0x21, true, L'f'};
  // A digit has to come through Caps Lock unchanged.
  const GermanKey two{'2', 0x03, false, L'2'};
  Press(f, true);
  Press(shiftF, true);
  Press(two, true);
  EXPECT_EQ(Lines().back(), "=^y;?Ff2");
}

TEST_F(Win32TesterTest, MemoKeepsTheLastLinesInSight) {
  Click("Button5");
  for (int card = 0; card < 4; ++card) {
    // A line of 300 characters that is no valid swipe, to help make the run outgrow the memo.
    Swipe(std::string(300, '1'));
    Swipe(kExpectedTrack2);
  }
  ASSERT_EQ(Lines().back(), "Fim do Teste");
  EXPECT_GT(::SendMessageW(Memo(), EM_GETFIRSTVISIBLELINE, 0, 0), 0)
      << "the run is longer than the memo";
  // The last line stands whole inside the memo's client area.
  const auto count = ::SendMessageW(Memo(), EM_GETLINECOUNT, 0, 0);
  // EM_POSFROMCHAR packs y into the high word. The cast to short keeps the sign, so a line
  // scrolled out above the memo gives a negative top instead of a large positive one: 0xFFF3 is
  // -13.
  const auto lineTop = [&](LRESULT line) {
    const auto start = ::SendMessageW(Memo(), EM_LINEINDEX, static_cast<WPARAM>(line), 0);
    return static_cast<short>(
        HIWORD(::SendMessageW(Memo(), EM_POSFROMCHAR, static_cast<WPARAM>(start), 0)));
  };
  RECT client{};
  ::GetClientRect(Memo(), &client);
  const int top = lineTop(count - 1);
  // The distance between the last two lines serves as the line height, so no font needs measuring.
  const int lineHeight = top - lineTop(count - 2);
  EXPECT_GE(top, 0);
  EXPECT_LE(top + lineHeight, client.bottom) << top << " + " << lineHeight;
}

// Real key input through Windows' own input queue and TranslateMessage, under whatever
// layout the system has (`make test-windows` gives Wine a German keyboard).
TEST_F(Win32TesterTest, RealKeyInputUnderTheSystemLayout) {
  ::ShowWindow(window.Window(), SW_SHOW);
  ::SetForegroundWindow(window.Window());
  Click("Button1");
  // SendInput names no target window: the keys go to whichever has the focus, so without it the
  // rest would prove nothing.
  ASSERT_EQ(::GetFocus(), Memo());
  std::vector<INPUT> inputs;
  // ';', '2', '?' and Enter. With Shift pressed and released around '?', that makes ten input
  // events.
  for (const GermanKey& k : {kGermanKeys[0], kGermanKeys[2], kGermanKeys[3], kGermanKeys[5]}) {
    testing::AddKeyStroke(inputs, static_cast<WORD>(k.Scan), k.Shift);
  }
  ASSERT_EQ(::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)),
            inputs.size());
  // Handled as the program's loop would, until the input queue is empty.
  MSG message;
  // Each wait ends after two seconds without input, so lost keys fail the comparison below instead
  // of hanging the test.
  while (::MsgWaitForMultipleObjects(0, nullptr, FALSE, 2000, QS_ALLINPUT) == WAIT_OBJECT_0) {
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      // A message the dialog navigation took has been dispatched already; handling it again would
      // process the key twice.
      if (::IsDialogMessageW(window.Window(), &message)) continue;
      ::TranslateMessage(&message);
      ::DispatchMessageW(&message);
    }
    // Six lines are the full result expected below, so a good run need not sit out the last wait.
    if (Lines().size() >= 6) break;
  }
  // The low word is the language identifier, recorded so that a failure can be traced to the
  // layout it ran under.
  const auto layout = reinterpret_cast<std::uintptr_t>(::GetKeyboardLayout(0)) & 0xFFFF;
  RecordProperty("KeyboardLayout", std::to_string(layout));
  // The short swipe is judged as failed, and the empty last entry is the line opened for the next
  // one: the test is still running.
  EXPECT_EQ(Lines(), (Strings{"Programando Trilha 2...", "Programação OK", "Passe o Cartão...",
                              ";2?", "FALHOU", ""}))
      << "keyboard layout " << std::hex << layout;
}

}  // namespace
}  // namespace stripe::win32::tester
