// The keyboard table against the Win32 windows under Wine: each key is real input through
// the system's input queue, handled by the programs' own message loop (the dialog
// navigation, then TranslateMessage), menus' and lists' own loops included.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <functional>
#include <vector>

#include "app/control_places.h"
#include "app/window_tables.h"
#include "core/key_names.h"
#include "tests/ui/win32/recording_namer.h"
#include "tests/ui/window_rig.h"
#include "tests/ui/window_scenarios.h"
#include "ui/win32/configurator/configurator_window.h"
#include "ui/win32/shared/check_boxes.h"
#include "ui/win32/shared/reader_memo.h"
#include "ui/win32/shared/reader_program.h"
#include "ui/win32/tester/tester_window.h"

namespace stripe::testing {
namespace {

struct Win32Key {
  WORD Scan;
  WORD VirtualKey;
  bool Extended = false;
};

Win32Key Win32KeyOf(Key key) {
  switch (key) {
    case Key::kEnter:
      return {0x1C, VK_RETURN};
    case Key::kEscape:
      return {0x01, VK_ESCAPE};
    case Key::kSpace:
      return {0x39, VK_SPACE};
    case Key::kTab:
      return {0x0F, VK_TAB};
    case Key::kUp:
      return {0x48, VK_UP, true};
    case Key::kDown:
      return {0x50, VK_DOWN, true};
    case Key::kF4:
      return {0x3E, VK_F4};
    case Key::kA:
      return {0x1E, 'A'};
    case Key::kB:
      return {0x30, 'B'};
    case Key::kE:
      return {0x12, 'E'};
    case Key::kP:
      return {0x19, 'P'};
    case Key::kR:
      return {0x13, 'R'};
    case Key::kS:
      return {0x1F, 'S'};
    case Key::kX:
      return {0x2D, 'X'};
    case Key::k1:
      return {0x02, '1'};
    case Key::k2:
      return {0x03, '2'};
    case Key::k5:
      return {0x06, '5'};
    case Key::kSemicolon:
      return {0x27, VK_OEM_1};
    case Key::kSlash:
      return {0x35, VK_OEM_2};
  }
  return {};
}

constexpr Win32Key kShiftKey{0x2A, VK_SHIFT};
constexpr Win32Key kAltKey{0x38, VK_MENU};

INPUT KeyInput(const Win32Key& key, bool up) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wScan = key.Scan;
  // Windows goes by the scan code alone; Wine needs the virtual key too.
  input.ki.wVk = key.VirtualKey;
  input.ki.dwFlags =
      KEYEVENTF_SCANCODE | (up ? KEYEVENTF_KEYUP : 0) | (key.Extended ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

// The keys of a scenario, one stroke at a time: the next goes in once the last one's final
// release has been taken from the queue and the thread has nothing left to do, whichever loop
// runs it: the program's own, or a menu's, which says so with WM_ENTERIDLE.
class KeySequence {
 public:
  KeySequence(const std::vector<Stroke>& keys, std::function<std::string()> focused)
      : keys_(keys), focused_(std::move(focused)) {
    active_ = this;
    taken_ = ::SetWindowsHookExW(WH_GETMESSAGE, &Taken, nullptr, ::GetCurrentThreadId());
    sent_ = ::SetWindowsHookExW(WH_CALLWNDPROC, &Sent, nullptr, ::GetCurrentThreadId());
    SendNext();
  }
  ~KeySequence() {
    ::UnhookWindowsHookEx(taken_);
    ::UnhookWindowsHookEx(sent_);
    active_ = nullptr;
  }
  KeySequence(const KeySequence&) = delete;
  KeySequence& operator=(const KeySequence&) = delete;

  bool Done() const { return next_ > keys_.size(); }
  bool Waiting() const { return !released_; }
  // Nothing is queued: the stroke whose release was taken is over.
  void Idle() {
    if (!released_ || next_ > keys_.size()) return;
    trail_.push_back(focused_());
    SendNext();
  }
  const std::vector<std::string>& Trail() const { return trail_; }

 private:
  void SendNext() {
    if (next_ == keys_.size()) {
      ++next_;
      return;
    }
    const Stroke& stroke = keys_[next_++];
    const Win32Key key = Win32KeyOf(stroke.Pressed);
    std::vector<INPUT> inputs;
    if (stroke.Alt) inputs.push_back(KeyInput(kAltKey, false));
    if (stroke.Shift) inputs.push_back(KeyInput(kShiftKey, false));
    inputs.push_back(KeyInput(key, false));
    inputs.push_back(KeyInput(key, true));
    if (stroke.Shift) inputs.push_back(KeyInput(kShiftKey, true));
    if (stroke.Alt) inputs.push_back(KeyInput(kAltKey, true));
    awaited_ = inputs.back().ki.wScan;
    released_ = false;
    EXPECT_EQ(::SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)),
              inputs.size());
  }
  static LRESULT CALLBACK Taken(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const MSG*>(lParam);
    if (code == HC_ACTION && wParam == PM_REMOVE && active_ &&
        (message->message == WM_KEYUP || message->message == WM_SYSKEYUP) &&
        ((message->lParam >> 16) & 0xFF) == active_->awaited_) {
      active_->released_ = true;
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }
  static LRESULT CALLBACK Sent(int code, WPARAM wParam, LPARAM lParam) {
    const auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && active_ && message->message == WM_ENTERIDLE) active_->Idle();
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
  }

  static inline KeySequence* active_ = nullptr;
  const std::vector<Stroke>& keys_;
  std::function<std::string()> focused_;
  std::vector<std::string> trail_;
  std::size_t next_ = 0;
  WORD awaited_ = 0;
  bool released_ = false;
  HHOOK taken_ = nullptr;
  HHOOK sent_ = nullptr;
};

template <typename Window>
class Win32Driver final : public KitDriver {
 public:
  Win32Driver(std::vector<ControlPlace> places, std::vector<FakeDevice> devices)
      : places_(std::move(places)), rig_(std::move(devices)) {
    ::ShowWindow(rig_.window.Window(), SW_SHOW);
    ::SetForegroundWindow(rig_.window.Window());
    Pump();
  }
  ~Win32Driver() override { Pump(); }

  FakeHidHost& Host() override { return rig_.host; }
  RecordingNotifier& Notifier() override { return rig_.notifier; }
  std::filesystem::path Folder() override { return rig_.dir.path(); }

  void Click(const std::string& control) override {
    ::SendMessageW(Find(control), BM_CLICK, 0, 0);
    Pump();
  }
  void Pick(const std::string& keyBox, const std::string& name) override {
    // The list holds the key names in their order; its own search would ignore case.
    const int index = KeyNameIndex(name);
    if (index < 0) {
      ADD_FAILURE() << "no entry " << name;
      return;
    }
    HWND box = Find(keyBox);
    ::SendMessageW(box, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    // As the list tells its window of a pick made with the mouse.
    ::SendMessageW(::GetParent(box), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(box), CBN_SELCHANGE),
                   reinterpret_cast<LPARAM>(box));
    Pump();
  }
  void Focus(const std::string& control) override {
    ::SetFocus(Find(control));
    Pump();
  }
  std::vector<std::string> Press(const std::vector<Stroke>& keys) override {
    KeySequence sequence(keys, [this] { return Focused(); });
    while (!sequence.Done()) {
      Pump();
      if (Closed()) break;  // nothing is left to take the keys
      sequence.Idle();
      if (sequence.Waiting() &&
          ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5000, QS_ALLINPUT) != WAIT_OBJECT_0) {
        ADD_FAILURE() << "the keys never arrived";
        break;
      }
    }
    Pump();
    return sequence.Trail();
  }

  std::string Focused() override {
    for (HWND at = ::GetFocus(); at; at = ::GetParent(at)) {
      for (const ControlPlace& place : places_) {
        if (rig_.window.Control(place.Name) == at) return place.Name;
      }
      if constexpr (requires { rig_.window.Preview(); }) {
        if (!rig_.window.Preview()) continue;
        for (const ControlRow& row : PreviewWindowTable().Controls) {
          if (!row.Name.empty() && rig_.window.Preview()->Control(row.Name) == at) return row.Name;
        }
      }
    }
    return {};
  }
  // What the kit hands to Windows' accessibility for the control: Wine records none of it
  // (its IAccPropServices answers E_NOTIMPL), so the windows hand it here as well.
  std::string AccessibleName(const std::string& control) override {
    win32::testing_names::Recorder names;
    rig_.window.NameControls(names);
    if constexpr (requires { rig_.window.Preview(); }) {
      if (rig_.window.Preview()) rig_.window.Preview()->NameControls(names);
    }
    return names.NameOf(Find(control));
  }
  std::string Text(const std::string& control) override {
    std::string text = win32::WindowText(Find(control));
    std::erase(text, '\r');  // an edit control breaks its lines with "\r\n"
    return text;
  }
  bool Ticked(const std::string& control) override { return win32::IsTicked(Find(control)); }
  bool ListOpen(const std::string& keyBox) override {
    return ::SendMessageW(Find(keyBox), CB_GETDROPPEDSTATE, 0, 0) != 0;
  }
  bool Closed() override { return !::IsWindow(rig_.window.Window()); }
  bool Shown(const std::string& window) override {
    if constexpr (requires { rig_.window.Preview(); }) {
      return window == "FormPrevia" && rig_.window.Preview() && rig_.window.Preview()->Shown();
    }
    return false;
  }

 private:
  HWND Find(const std::string& name) {
    HWND control = rig_.window.Control(name);
    if constexpr (requires { rig_.window.Preview(); }) {
      if (!control && rig_.window.Preview()) control = rig_.window.Preview()->Control(name);
    }
    if (!control) ADD_FAILURE() << "no control " << name;
    return control;
  }

  // Whatever is queued, through the program's own loop; a closed window's quit ends nothing
  // here.
  void Pump() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) continue;
      win32::HandleMessage(rig_.window.Window(), message);
    }
  }

  std::vector<ControlPlace> places_;
  WindowRig<Window> rig_;
};

class Win32ConfiguratorKeys : public ::testing::TestWithParam<WindowScenario> {};
class Win32TesterKeys : public ::testing::TestWithParam<WindowScenario> {};

TEST_P(Win32ConfiguratorKeys, AsTheFormHandlesThem) {
  Win32Driver<win32::configurator::ConfiguratorWindow> kit(ConfiguratorPlaces(),
                                                           ScenarioReaders(GetParam()));
  RunWindowScenario(GetParam(), kit);
}

TEST_P(Win32TesterKeys, AsTheFormHandlesThem) {
  Win32Driver<win32::tester::TesterWindow> kit(TesterPlaces(), ScenarioReaders(GetParam()));
  RunWindowScenario(GetParam(), kit);
}

std::string ScenarioName(const ::testing::TestParamInfo<WindowScenario>& info) {
  return info.param.Name;
}

INSTANTIATE_TEST_SUITE_P(Table, Win32ConfiguratorKeys,
                         ::testing::ValuesIn(WindowScenariosOf(Program::kConfigurator)),
                         ScenarioName);
INSTANTIATE_TEST_SUITE_P(Table, Win32TesterKeys,
                         ::testing::ValuesIn(WindowScenariosOf(Program::kTester)), ScenarioName);

// The menu's commands and the dialog's own IDs (IDOK for Enter, IDCANCEL for Escape, …) never
// meet, nor any control's.
TEST(Win32CommandIdsTest, MenuCommandsMeetNoDialogOrControlId) {
  WindowRig<win32::configurator::ConfiguratorWindow> rig;
  HMENU file = ::GetSubMenu(::GetMenu(rig.window.Window()), 0);
  ASSERT_NE(file, nullptr);
  std::vector<int> commands;
  for (int i = 0; i < ::GetMenuItemCount(file); ++i) {
    const UINT id = ::GetMenuItemID(file, i);
    if (id != 0) commands.push_back(static_cast<int>(id));  // 0: the separator
  }
  ASSERT_EQ(commands.size(), 3u);
  for (const int id : commands) {
    EXPECT_GT(id, IDCONTINUE) << "a dialog ID";
    for (const ControlPlace& place : ConfiguratorPlaces()) {
      EXPECT_NE(id, rig.window.ControlId(place.Name)) << place.Name;
    }
  }
}

}  // namespace
}  // namespace stripe::testing
