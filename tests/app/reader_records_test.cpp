// The readers' records, on either system: programs recording at once lose none of each
// other's records, a damaged file is said and replaced, and a reader is known by its serial
// before its place.
#include "app/reader_records.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "core/system_files.h"
#include "tests/fakes/temp_dir.h"

namespace stripe {
namespace {

// Eight threads stand in for the programs, sharing one path and each writing a key of its own. A
// write that read the file before another's record landed, and replaced the file after it, would
// drop that record and leave fewer than 8 at the end.
TEST(ReaderRecordsTest, ProgramsRecordingAtOnceLoseNoRecord) {
  testing::TempDir folder;
  const auto files = MakeSystemFileSystem();
  const auto path = folder.path() / "readers.json";
  constexpr int kWriters = 8;
  {
    std::vector<std::thread> writers;
    for (int i = 0; i < kWriters; ++i) {
      // The number is copied because the loop changes it while the thread runs; the rest is shared
      // by reference.
      writers.emplace_back([&, i] {
        ReaderRecord record;
        record.Key = "serial:CVX-" + std::to_string(i);
        record.Result = "programmed";
        EXPECT_TRUE(WriteRecord(*files, path, record));
      });
    }
    // All are joined before the block ends: destroying a running std::thread terminates the
    // program, and the count below must be final.
    for (std::thread& writer : writers) writer.join();
  }
  const ReaderRecords records = ReadRecords(*files, path);
  EXPECT_FALSE(records.Damaged);
  ASSERT_EQ(records.Readers.size(), static_cast<std::size_t>(kWriters));
  for (int i = 0; i < kWriters; ++i) {
    EXPECT_NE(records.Find("serial:CVX-" + std::to_string(i)), nullptr) << i;
  }
  // A reader's new record takes its old one's place.
  ReaderRecord again;
  // Keys 0 to 7 are already there, so the count stays 8 and only the result changes.
  again.Key = "serial:CVX-3";
  again.Result = "failed";
  ASSERT_TRUE(WriteRecord(*files, path, again));
  const ReaderRecords after = ReadRecords(*files, path);
  EXPECT_EQ(after.Readers.size(), static_cast<std::size_t>(kWriters));
  EXPECT_EQ(after.Find("serial:CVX-3")->Result, "failed");
}

TEST(ReaderRecordsTest, ADamagedFileIsSaidAndReplaced) {
  testing::TempDir folder;
  const auto files = MakeSystemFileSystem();
  const auto path = folder.path() / "readers.json";
  // In turn: JSON cut short, a list at the top level, bytes that are not JSON, and a key that is a
  // number.
  for (const char* damaged :
       {"{\"version\": 1, \"readers\": [", "[1, 2]", "\x89PNG", "{\"readers\": [{\"key\": 7}]}"}) {
    testing::WriteFile(path, damaged);
    EXPECT_TRUE(ReadRecords(*files, path).Damaged) << damaged;
  }
  // A file that does not exist is no damage.
  EXPECT_FALSE(ReadRecords(*files, folder.path() / "none.json").Damaged);
  ReaderRecord record;
  record.Key = "usb:1-2";
  // The last damaged text is still on disk, so this write has to succeed over it.
  ASSERT_TRUE(WriteRecord(*files, path, record));
  const ReaderRecords replaced = ReadRecords(*files, path);
  EXPECT_FALSE(replaced.Damaged);
  ASSERT_EQ(replaced.Readers.size(), 1u);
}

TEST(ReaderRecordsTest, AReaderIsKnownByItsSerialBeforeItsPlace) {
  EXPECT_EQ(RecordKey({"1-2", "CVX0001"}), "serial:CVX0001");
  EXPECT_EQ(RecordKey({"1-2", ""}), "usb:1-2");
  EXPECT_EQ(RecordKey({"", ""}), "");
}

}  // namespace
}  // namespace stripe
