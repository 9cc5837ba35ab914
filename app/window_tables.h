#pragma once

#include "app/window_table.h"

namespace stripe {

// The configurator's window: the two track frames with their key and CTRL boxes, the four
// switches, "&Programar", the logo and the menu "&Arquivo".
const WindowTable& ConfiguratorWindowTable();
// The tester's window: the test group with the memo and the two test buttons, over the
// settings panel it covers.
const WindowTable& TesterWindowTable();
// The configurator's preview: what an application receives of a test card typed with the
// settings in the key boxes, on the keyboard layout chosen.
const WindowTable& PreviewWindowTable();

}  // namespace stripe
