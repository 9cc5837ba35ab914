#pragma once

#include <optional>
#include <string>

namespace stripe {

// The Windows layout a name stands for, as its layout identifier ("00010416"): the
// xkeyboard-config names that Linux's host takes (`br`, `us(intl)`, …) for the layouts Windows
// ships, Windows' own names for them ("Portuguese (Brazil ABNT2)", in any case), or an
// identifier itself. Nothing for a name Windows has no layout for (`br(nativo)`).
std::optional<std::string> WindowsLayoutId(const std::string& name);

// The names that work, for a message: "us, us(intl), br, …".
std::string WindowsLayoutNames();

}  // namespace stripe
