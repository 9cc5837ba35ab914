#include "core/unknown_key_names.h"

#include "core/portuguese.h"

#include <gtest/gtest.h>

namespace stripe {
namespace {

// The slips a user makes in a key box or a file, each named as the box is, in slot and
// position order; a box left blank and every real name are not.
TEST(UnknownKeyNamesTest, EachTextThatNamesNoKeyIsNamedAndNothingElse) {
  SlotGrid<StoredKeystroke> entries;
  entries.ForEach([](int, int, StoredKeystroke& entry) { entry.Name = "0"; });
  entries.At(1, 1).Name = "%";
  entries.At(4, 3).Name = "";
  entries.At(6, 2).Name = "return";
  entries.At(6, 3).Name = "RETURN";
  entries.At(7, 1).Name = "Return";
  entries.At(8, 3).Name = "xyz";
  entries.At(2, 1).Name = " a";
  EXPECT_EQ(UnknownKeyNames(entries, Portuguese),
            (std::vector<std::string>{
                "Trilha 1, Separador, código 1: ' a' não é o nome de uma tecla: nada será digitado",
                "Trilha 2, Finalizador, código 2: 'return' não é o nome de uma tecla: nada será "
                "digitado",
                "Trilha 1, String de erro, código 1: 'Return' não é o nome de uma tecla: nada será "
                "digitado",
                "Trilha 2, String de erro, código 3: 'xyz' não é o nome de uma tecla: nada será "
                "digitado"}));
}

}  // namespace
}  // namespace stripe
