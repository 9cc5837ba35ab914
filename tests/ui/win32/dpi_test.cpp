// The windows at the DPI Windows gives this process, as a laptop at 125 %, 150 % or 200 % has
// it (make test-windows runs these at 96, 120, 144 and 192 dpi, set through Wine's
// LogPixels): every control stands at its table place times the scale, within 2 px; no
// caption is wider than its control, measured with the control's own font; the key boxes
// keep room for their text beside the arrow. And a window moved to a monitor of another DPI
// (WM_DPICHANGED) takes the suggested frame and lays itself out again. A window whose monitor
// has another DPI than the system's from the start, as Windows answers it where the scale
// changed since the user signed in, fits its table at its monitor's DPI.
#include <gtest/gtest.h>

#include <windows.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "app/accessible_names.h"
#include "app/window_tables.h"
#include "hosts/win32/wide_text.h"
#include "tests/ui/at_scale.h"
#include "tests/ui/win32/window_probe.h"
#include "tests/ui/window_rig.h"
#include "ui/win32/configurator/configurator_window.h"
#include "ui/win32/tester/tester_window.h"

namespace stripe {
namespace {

using testing::AtScale;
using testing::kScaledPlaceTolerance;

int SystemDpi() {
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  return dpi;
}

// A run at a DPI set for it (at_dpi.sh) checks that the system really took it.
class Win32DpiTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const char* expected = std::getenv("STRIPE_EXPECT_DPI")) {
      ASSERT_EQ(SystemDpi(), std::atoi(expected)) << "the DPI the run was given";
    }
  }
};

SIZE TextSizeIn(HWND control, const std::string& text) {
  HDC dc = ::GetDC(control);
  const auto font = reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0));
  HGDIOBJ old = ::SelectObject(dc, font);
  const std::wstring wide = Wide(text);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(control, dc);
  return size;
}

// Every control of the table where the scale puts it, and its caption within it.
void ExpectScaled(const win32::TableWindow& window, const WindowTable& table, int dpi) {
  const double scale = dpi / 96.0;
  for (std::size_t i = 0; i < table.Controls.size(); ++i) {
    const ControlRow& row = table.Controls[i];
    HWND control = window.ControlOfRow(i);
    const std::string what = row.Name.empty() ? row.Caption : row.Name;
    const Box at = testing::BoxWithin(control, ::GetParent(control));
    EXPECT_NEAR(at.Left, AtScale(row.Place.Left, scale), kScaledPlaceTolerance)
        << what << " at " << dpi;
    EXPECT_NEAR(at.Top, AtScale(row.Place.Top, scale), kScaledPlaceTolerance)
        << what << " at " << dpi;
    if (row.Place.Width > 0) {
      EXPECT_NEAR(at.Width, AtScale(row.Place.Width, scale), kScaledPlaceTolerance)
          << what << " at " << dpi;
      EXPECT_NEAR(at.Height, AtScale(row.Place.Height, scale), kScaledPlaceTolerance)
          << what << " at " << dpi;
    }
    const bool captioned = row.Kind == ControlKind::Label || row.Kind == ControlKind::Button ||
                           row.Kind == ControlKind::CheckBox || row.Kind == ControlKind::Group;
    if (captioned && !row.Caption.empty() && !row.Hidden) {
      const SIZE text = TextSizeIn(control, SpokenCaption(row.Caption));
      EXPECT_LE(text.cx, at.Width) << what << "'s caption at " << dpi;
    }
    if (row.Kind == ControlKind::KeyBox) {
      COMBOBOXINFO parts{};
      parts.cbSize = sizeof parts;
      ASSERT_TRUE(::GetComboBoxInfo(control, &parts)) << what;
      // As much room for the name beside the arrow as at 100 %, scaled: the arrow grows with
      // the box, not into it.
      const int field = parts.rcItem.right - parts.rcItem.left;
      EXPECT_GE(field, TextSizeIn(control, "F12").cx) << what << "'s text at " << dpi;
    }
  }
}

TEST_F(Win32DpiTest, TheConfiguratorAndItsPreviewStandAtTheScaledPlaces) {
  testing::WindowRig<win32::configurator::ConfiguratorWindow> rig;
  const int dpi = SystemDpi();
  EXPECT_EQ(rig.window.Dpi(), dpi);
  ExpectScaled(rig.window, ConfiguratorWindowTable(), dpi);
  RECT client{};
  ::GetClientRect(rig.window.Window(), &client);
  EXPECT_NEAR(client.right, AtScale(ConfiguratorWindowTable().ClientWidth, dpi / 96.0),
              kScaledPlaceTolerance);
  // The logo in the screen's own pixels, not the 100 % bitmap stretched by the control.
  const auto logo = reinterpret_cast<HBITMAP>(
      ::SendMessageW(rig.window.Control("Image1"), STM_GETIMAGE, IMAGE_BITMAP, 0));
  BITMAP drawn{};
  ASSERT_NE(::GetObjectW(logo, sizeof drawn, &drawn), 0);
  EXPECT_NEAR(drawn.bmWidth, AtScale(209, dpi / 96.0), kScaledPlaceTolerance);
  EXPECT_NEAR(drawn.bmHeight, AtScale(65, dpi / 96.0), kScaledPlaceTolerance);
  rig.window.Controller().ShowPreview();
  ASSERT_TRUE(rig.window.Preview());
  ExpectScaled(*rig.window.Preview(), PreviewWindowTable(), dpi);
}

// The dialog font is MS Sans Serif 8 points (11 pixels at 96 dpi); "&Programar" Arial 20
// pixels high; the lines of keys Courier New, 13 pixels.
TEST_F(Win32DpiTest, EachControlHasTheFontItsRowNamesAtThisDpi) {
  testing::WindowRig<win32::configurator::ConfiguratorWindow> rig;
  rig.window.Controller().ShowPreview();
  ASSERT_TRUE(rig.window.Preview());
  struct Case {
    const win32::TableWindow& window;
    std::string control;
    std::wstring face;
    int pixels;
  };
  const Case cases[] = {
      {rig.window, "Ccode11", L"MS Sans Serif", 11},
      {rig.window, "Button1", L"Arial", 20},
      {*rig.window.Preview(), "ReceivedText", L"Courier New", 13},
      {*rig.window.Preview(), "AdaptButton", L"MS Sans Serif", 11},
  };
  const int dpi = SystemDpi();
  for (const Case& c : cases) {
    const auto font =
        reinterpret_cast<HFONT>(::SendMessageW(c.window.Control(c.control), WM_GETFONT, 0, 0));
    LOGFONTW described{};
    ASSERT_NE(::GetObjectW(font, sizeof described, &described), 0) << c.control;
    EXPECT_EQ(std::wstring(described.lfFaceName), c.face) << c.control;
    EXPECT_EQ(std::abs(described.lfHeight), AtScale(c.pixels, dpi / 96.0)) << c.control;
  }
}

TEST_F(Win32DpiTest, TheTesterStandsAtTheScaledPlaces) {
  testing::WindowRig<win32::tester::TesterWindow> rig;
  ExpectScaled(rig.window, TesterWindowTable(), SystemDpi());
}

// Dragged to a monitor at 150 % (125 % from one at 150 %), then back.
TEST_F(Win32DpiTest, AMoveToAMonitorOfAnotherDpiLaysTheWindowOutAgain) {
  testing::WindowRig<win32::configurator::ConfiguratorWindow> rig;
  HWND window = rig.window.Window();
  RECT before{};
  ::GetWindowRect(window, &before);
  const int other = SystemDpi() == 144 ? 120 : 144;
  // As Windows suggests it: the frame scaled, near where it was (the virtual screen is
  // 1280 pixels wide).
  const int width = ::MulDiv(before.right - before.left, other, SystemDpi());
  const int height = ::MulDiv(before.bottom - before.top, other, SystemDpi());
  RECT suggested{10, 20, 10 + width, 20 + height};
  ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(other, other),
                 reinterpret_cast<LPARAM>(&suggested));
  RECT now{};
  ::GetWindowRect(window, &now);
  EXPECT_EQ(now.left, suggested.left);
  EXPECT_EQ(now.top, suggested.top);
  EXPECT_EQ(now.right - now.left, width);
  EXPECT_EQ(now.bottom - now.top, height);
  EXPECT_EQ(rig.window.Dpi(), other);
  ExpectScaled(rig.window, ConfiguratorWindowTable(), other);
  const auto font =
      reinterpret_cast<HFONT>(::SendMessageW(rig.window.Control("Ccode11"), WM_GETFONT, 0, 0));
  LOGFONTW described{};
  ::GetObjectW(font, sizeof described, &described);
  EXPECT_EQ(std::abs(described.lfHeight), AtScale(11, other / 96.0))
      << "the dialog font at " << other;

  ::SendMessageW(window, WM_DPICHANGED, MAKEWPARAM(SystemDpi(), SystemDpi()),
                 reinterpret_cast<LPARAM>(&before));
  ExpectScaled(rig.window, ConfiguratorWindowTable(), SystemDpi());
}

// Windows as it answers where the window's monitor is at `window` dpi and the system at
// `system`. Wine draws every frame at its one DPI, so the frame it is asked for is the one it
// draws: a window that fits its frame to the DPI fits it here too.
win32::DpiAnswers SplitDpi(int system, int window) {
  win32::DpiAnswers answers = win32::SystemDpiAnswers();
  answers.SystemDpi = [system] { return system; };
  answers.WindowDpi = [window](HWND) { return window; };
  answers.FrameAround = [](RECT& frame, DWORD style, bool menu, DWORD extendedStyle, int) {
    ::AdjustWindowRectEx(&frame, style, menu ? TRUE : FALSE, extendedStyle);
  };
  return answers;
}

// The place of a row within the client area, through the groups that hold it, at 96 dpi.
Box PlaceInClient(const WindowTable& table, const ControlRow& row) {
  Box place = row.Place;
  for (int parent = row.Parent; parent != kClientArea;) {
    const ControlRow& group = table.Controls.at(static_cast<std::size_t>(parent));
    place.Left += group.Place.Left;
    place.Top += group.Place.Top;
    parent = group.Parent;
  }
  return place;
}

// The client area at the table's size scaled to `dpi`, and every control that the table puts
// inside it there too (the tester's covered panel reaches past it in its table).
void ExpectClientFits(const win32::TableWindow& window, const WindowTable& table, int dpi) {
  RECT client{};
  ::GetClientRect(window.Window(), &client);
  EXPECT_NEAR(client.right, AtScale(table.ClientWidth, dpi / 96.0), kScaledPlaceTolerance)
      << table.Title << " at " << dpi;
  EXPECT_NEAR(client.bottom, AtScale(table.ClientHeight, dpi / 96.0), kScaledPlaceTolerance)
      << table.Title << " at " << dpi;
  for (std::size_t i = 0; i < table.Controls.size(); ++i) {
    const ControlRow& row = table.Controls[i];
    const Box inTable = PlaceInClient(table, row);
    if (row.Hidden || inTable.Left + inTable.Width > table.ClientWidth ||
        inTable.Top + inTable.Height > table.ClientHeight) {
      continue;
    }
    const Box at = testing::BoxWithin(window.ControlOfRow(i), window.Window());
    const std::string what = row.Name.empty() ? row.Caption : row.Name;
    // A list's box reaches down over its dropped list; its field is what must show.
    const auto height = row.Kind == ControlKind::KeyBox || row.Kind == ControlKind::ChoiceBox
                            ? AtScale(row.Place.Height, dpi / 96.0)
                            : at.Height;
    EXPECT_GE(at.Left, 0) << what << " at " << dpi;
    EXPECT_GE(at.Top, 0) << what << " at " << dpi;
    EXPECT_LE(at.Left + at.Width, client.right) << what << " at " << dpi;
    EXPECT_LE(at.Top + height, client.bottom) << what << " at " << dpi;
  }
}

TEST(Win32SplitDpiTest, AWindowOnAMonitorOfAnotherDpiThanTheSystemsFitsItsTableThere) {
  const struct {
    int System;
    int Window;
  } cases[] = {{96, 144}, {144, 96}, {120, 192}};
  for (const auto& c : cases) {
    testing::WindowRig<win32::configurator::ConfiguratorWindow> configurator(
        SplitDpi(c.System, c.Window));
    EXPECT_EQ(configurator.window.Dpi(), c.Window);
    ExpectClientFits(configurator.window, ConfiguratorWindowTable(), c.Window);
    ExpectScaled(configurator.window, ConfiguratorWindowTable(), c.Window);
    configurator.window.Controller().ShowPreview();
    ASSERT_TRUE(configurator.window.Preview());
    ExpectClientFits(*configurator.window.Preview(), PreviewWindowTable(), c.Window);

    testing::WindowRig<win32::tester::TesterWindow> tester(SplitDpi(c.System, c.Window));
    ExpectClientFits(tester.window, TesterWindowTable(), c.Window);
  }
}

}  // namespace
}  // namespace stripe
