#pragma once

#include <string>
#include <vector>

#include "core/settings_schema.h"

// Texts in the key boxes or the file's entries that name no key: a slip ("return" for
// "RETURN", "Return", "xyz") that the reader would be programmed with as no key at all.
namespace stripe {

// One line for each entry that holds a text naming no key, in slot and position order:
// "Trilha 2, Finalizador, código 2: 'return' não é o nome de uma tecla: nada será digitado".
// An empty entry (a box left blank) is no key on purpose and is not named.
std::vector<std::string> UnknownKeyNames(const SlotGrid<StoredKeystroke>& entries);

}  // namespace stripe
