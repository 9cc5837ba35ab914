#pragma once

#include <optional>
#include <string>

namespace stripe {

// The same layouts by the names of both systems: xkeyboard-config's, which Linux takes (`br`,
// `us(intl)`, …), and for those Windows ships, Windows' own ("Portuguese (Brazil ABNT2)", in
// any case) and its layout identifiers ("00010416").

// The Windows layout a name of either system stands for, as its identifier; an identifier
// itself. Nothing for a name Windows has no layout for (`br(nativo)`).
std::optional<std::string> WindowsLayoutId(const std::string& name);

// The xkeyboard-config name of a layout named by Windows' name or identifier; nothing for any
// other name.
std::optional<std::string> XkbLayoutName(const std::string& name);

// The names that work on both, for a message: "us, us(intl), br, …".
std::string WindowsLayoutNames();

}  // namespace stripe
