/*
 * Pins how memo text splits into lines: a final newline closes the last line, and an insertion
 * supplies one where it is missing.
 */
#include "core/memo_lines.h"

#include <gtest/gtest.h>

namespace stripe {
namespace {

TEST(MemoLinesTest, LastLineAndInsertionFollowTheMemosRule) {
  EXPECT_EQ(LastLine(""), "");
  EXPECT_EQ(LastLine("a\nb"), "b");
  EXPECT_EQ(LastLine("a\nb\n"), "b");
  EXPECT_EQ(LastLine("a\n\n"), "");
  EXPECT_EQ(LineInsertion("", "OK"), "OK\n");
  EXPECT_EQ(LineInsertion("x\n", "OK"), "OK\n");
  EXPECT_EQ(LineInsertion("x", "OK"), "\nOK");
}

}  // namespace
}  // namespace stripe
