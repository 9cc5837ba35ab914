// A file rewritten where it stands, on a file kept in memory that fails as disks do: it fills
// up at some byte, or one write fails partway. Whatever the byte, the file ends either whole
// in its new text (and only then is the rewrite said to have worked) or as it was.
#include "core/rewrite_in_place.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>

namespace stripe {
namespace {

// The file's bytes, with one fault: the disk has room for `Room` bytes of file, or the write
// that would take the `FailingByte`th byte written stops there and fails (once; the system
// takes the next writes again).
struct MemoryFile final : WritableFile {
  std::string Bytes;
  std::size_t Room = std::numeric_limits<std::size_t>::max();
  std::size_t FailingByte = std::numeric_limits<std::size_t>::max();
  std::size_t Written = 0;
  std::string FlushedAs;  // the bytes when last flushed

  bool WriteAt(std::uint64_t offset, std::string_view bytes) override {
    const auto at = static_cast<std::size_t>(offset);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
      if (at + i >= Room || Written == FailingByte) {
        if (Written == FailingByte) FailingByte = std::numeric_limits<std::size_t>::max();
        return false;
      }
      if (at + i >= Bytes.size()) Bytes.resize(at + i + 1, '\0');
      Bytes[at + i] = bytes[i];
      ++Written;
    }
    return true;
  }
  bool SetLength(std::uint64_t length) override {
    Bytes.resize(static_cast<std::size_t>(length), '\0');
    return true;
  }
  bool Flush() override {
    FlushedAs = Bytes;
    return true;
  }
};

struct Texts {
  const char* Name;
  std::string Old;
  std::string Next;
};

const Texts kTexts[] = {
    {"a longer text", "[1]\r\n0=00\r\n1=%\r\n", "[1]\r\n0=02\r\n1=5\r\n[9]\r\n0=15\r\n"},
    {"a shorter text", "[1]\r\n0=02\r\n1=5\r\n[9]\r\n0=15\r\n; notas\r\n", "[1]\r\n0=00\r\n"},
    {"as long", "[9]\r\n0=15\r\n", "[9]\r\n0=04\r\n"},
};

TEST(RewriteInPlaceTest, ADiskThatFillsAtAnyByteLeavesTheOldTextOrTheNewWhole) {
  for (const Texts& t : kTexts) {
    for (std::size_t room = 0; room <= t.Next.size() + 1; ++room) {
      MemoryFile file;
      file.Bytes = t.Old;
      file.Room = std::max(room, t.Old.size());  // the old text is on the disk already
      const bool ok = RewriteInPlace(file, t.Old, t.Next);
      EXPECT_EQ(file.Bytes, ok ? t.Next : t.Old) << t.Name << ", room for " << room;
      EXPECT_EQ(ok, file.Room >= t.Next.size()) << t.Name << ", room for " << room;
      // Said to have worked only once the new text was on the disk.
      EXPECT_EQ(file.FlushedAs == t.Next, ok) << t.Name;
    }
  }
}

TEST(RewriteInPlaceTest, AWriteThatFailsAfterAnyByteLeavesTheOldTextOrTheNewWhole) {
  for (const Texts& t : kTexts) {
    for (std::size_t failing = 0; failing <= t.Next.size(); ++failing) {
      MemoryFile file;
      file.Bytes = t.Old;
      file.FailingByte = failing;
      const bool ok = RewriteInPlace(file, t.Old, t.Next);
      EXPECT_EQ(ok, failing == t.Next.size()) << t.Name << ", failing at " << failing;
      EXPECT_EQ(file.Bytes, ok ? t.Next : t.Old) << t.Name << ", failing at " << failing;
      // Said to have worked only once the new text was on the disk.
      EXPECT_EQ(file.FlushedAs == t.Next, ok) << t.Name;
    }
  }
}

}  // namespace
}  // namespace stripe
