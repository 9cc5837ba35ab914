#pragma once

#include <string>
#include <vector>

#include "core/settings_schema.h"
#include "core/translation.h"

// Texts in the key boxes or the file's entries that name no key: a slip ("return" for
// "RETURN", "Return", "xyz") that the reader would be programmed with as no key at all.
namespace stripe {

// One line for each entry that holds a text naming no key, in slot and position order, in the
// language `translate` gives: "Trilha 2, Finalizador, key 2: 'return' is not the name of a
// key: nothing will be typed" (the part as the configurator names it). An empty entry (a box
// left blank) is no key on purpose and is not named.
std::vector<std::string> UnknownKeyNames(const SlotGrid<StoredKeystroke>& entries,
                                         Translate translate);

}  // namespace stripe
