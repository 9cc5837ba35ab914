#pragma once

#include <windows.h>

namespace stripe::win32 {

// Makes a drop-down combo box find its text in its list case and all: the list's own search
// ignores case, so opening the list of a box showing "A" would pick "a", and the key would
// lose its Shift. Where no entry matches exactly, the list searches as it always did.
void FindExactCaseInList(HWND comboBox);

}  // namespace stripe::win32
