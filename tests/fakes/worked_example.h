#pragma once

#include <cstddef>
#include <string>

#include "core/reader_settings.h"

namespace stripe::testing {

// The settings of a window with "%" in slot 1, "?" and RETURN in slots 3 and 6, ";" in
// slot 4, Ctrl+"E" in slot 7, tracks 1 and 2 on; and the file a save of them creates.
ReaderSettings WorkedExampleSettings();
std::string WorkedExampleFile();
// The same file with BACKSPACE as slot 2's first key: a name longer than the tester's code
// boxes take when typed, for its panel to show whole.
std::string WorkedExamplePanelFile();
// The same file with a modifier entry that is no whole number (slot 5's second key): a file
// neither window may load any part of.
std::string BadModifierFile();
// The nine reports that programming it sends (as the report tables give them), each cut or
// zero-filled to the length.
std::string WorkedExampleReports(std::size_t length);

}  // namespace stripe::testing
