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

// Only a file on the disk takes the record: a folder or a device in its place (NUL, a
// console, /dev/null, which would take every row and keep none) is refused, saying so.
TEST(AppendOnlyFileTest, NothingButADiskFileTakesTheRecord) {
  testing::TempDir dir;
#ifdef _WIN32
  const std::filesystem::path device = "NUL";
#else
  const std::filesystem::path device = "/dev/null";
#endif
  EXPECT_FALSE(AppendOnlyFile::Open(device));
  EXPECT_EQ(LastFileErrorText(), "it is not a regular file (a FIFO, a device or a folder)");
  EXPECT_FALSE(AppendOnlyFile::Open(dir.path()));
}

}  // namespace
}  // namespace stripe
