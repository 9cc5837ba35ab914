// The station's record file, through whichever host the build has.
#include <gtest/gtest.h>

#include "core/file_io.h"
#include "tests/fakes/temp_dir.h"

namespace stripe {
namespace {

TEST(AppendOnlyFileTest, RowsGoToTheEndOfWhatWasThere) {
  testing::TempDir dir;
  const auto path = dir.path() / "log.csv";
  {
    auto file = AppendOnlyFile::Open(path);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->WasEmpty());
    EXPECT_TRUE(file->Append("a,b\r\n"));
  }
  {
    // The first file object is gone by now, so this opening starts from what is on disk: WasEmpty
    // turns false and the new row must follow the old one.
    auto file = AppendOnlyFile::Open(path);
    ASSERT_TRUE(file);
    EXPECT_FALSE(file->WasEmpty());
    EXPECT_TRUE(file->Append("1,2\r\n"));
  }
  EXPECT_EQ(testing::ReadFile(path), "a,b\r\n1,2\r\n");
  // A missing parent folder makes Open fail.
  EXPECT_FALSE(AppendOnlyFile::Open(dir.path() / "no folder" / "log.csv"));
}

}  // namespace
}  // namespace stripe
