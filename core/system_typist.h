#pragma once

#include <memory>
#include <string>

#include "core/keyboard_typist.h"

namespace stripe {

// A keyboard of this machine's own that types keyboard reports as a reader would, into the
// application that has the focus (Linux: a uinput keyboard; Windows: SendInput, scan codes and
// virtual-key codes both, so that the user's layout makes the characters). Nothing, with
// `error` saying why in one line the user can act on, where it cannot be made.
std::unique_ptr<KeyboardTypist> MakeSystemTypist(std::string& error);

}  // namespace stripe
