#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stripe {

// The same layouts by the names of both systems: xkeyboard-config's, which Linux takes (`br`,
// `us(intl)`, …), and for those Windows ships, Windows' own ("Portuguese (Brazil ABNT2)", in
// any case) and its layout identifiers ("00010416").

// Whether a text has the form of a layout's name on either system: XKB's ("br", "us(intl)",
// "de(T3)"), Windows' of the table ("Portuguese (Brazil ABNT2)", "00010416") or of an
// installed layout ("en-US F001"). Letters, digits, blanks, '-', '_' and parentheses, up to
// 64 of them: never a path, so that no name a file or a command line gives can make a host
// open a file of its choosing.
bool IsLayoutName(std::string_view name);

// Whether two texts name the same layout as a user types names: in any case ("US", "us").
bool SameLayoutName(std::string_view a, std::string_view b);

// The Windows layout a name of either system stands for, as its identifier; an identifier
// itself. Nothing for a name Windows has no layout for (`br(nativo)`).
std::optional<std::string> WindowsLayoutId(const std::string& name);

// The xkeyboard-config name of a layout named by Windows' name or identifier; nothing for any
// other name.
std::optional<std::string> XkbNameOfWindowsLayout(const std::string& name);

// Windows' name for the layout of an identifier the table has ("00010416" → "Portuguese
// (Brazil ABNT2)"); nothing for another.
std::optional<std::string> WindowsNameOf(const std::string& id);

// A layout both systems have, as both offer it.
struct OfferedLayout {
  std::string Xkb;      // xkeyboard-config's name, which files record: "br"
  std::string Id;       // Windows' layout identifier: "00010416"
  std::string Windows;  // Windows' name for it: "Portuguese (Brazil ABNT2)"
};
// The layouts both systems offer, beside the user's own, in the same order on both.
std::vector<OfferedLayout> OfferedLayouts();

// Their names, the names that work on both, for a message: "br, us, us(intl), …".
std::string OfferedLayoutNames();

}  // namespace stripe
