#include "core/ini_document.h"

#include <gtest/gtest.h>

namespace stripe {
namespace {

// The text mixes CRLF, LF and a lone CR, and the lone CR must end a line, or eq would be swallowed
// into Name's value. A line splits at its first '=', so "eq==" gives "=". Of two sections or
// entries with the same name, in whatever case, the first wins.
TEST(IniDocumentTest, ReadsByPrivateProfileConventions) {
  const IniDocument ini(
      "loose=before any section\r\n"
      "[One]\n"
      "\n"
      "  Name  =  spaced value  \r"
      "eq==\r\n"
      "semi=;not a comment\n"
      "no equals sign\n"
      "empty=\n"
      "name=second entry loses\n"
      "[one]\n"
      "other=second section loses\n"
      "[Two]\n"
      "a[b]=not a header\n"
      "  [open=no closing bracket\n"
      "path=[Three]\n"
      "last=no line end");
  struct Case {
    const char* Section;
    const char* Entry;
    std::optional<std::string> Expected;
  };
  const Case cases[] = {
      {"one", "name", "spaced value"},
      {"ONE", "NAME", "spaced value"},
      {"One", "eq", "="},
      {"One", "semi", ";not a comment"},
      {"One", "empty", ""},
      {"One", "no equals sign", std::nullopt},
      {"One", "other", std::nullopt},
      {"One", "loose", std::nullopt},
      {"two", "last", "no line end"},
      {"two", "a[b]", "not a header"},
      {"two", "[open", "no closing bracket"},
      {"two", "path", "[Three]"},
      {"Three", "name", std::nullopt},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ini.Find(c.Section, c.Entry), c.Expected) << c.Section << "/" << c.Entry;
  }
  // The default stands in for an absent entry; one that is present with nothing after '=' yields
  // empty text.
  EXPECT_EQ(ini.ReadText("One", "missing", "0"), "0");
  EXPECT_EQ(ini.ReadText("One", "empty", "0"), "");
}

TEST(IniDocumentTest, ReadsNumbers) {
  // 0x0C is read as hexadecimal 12, while 3.5 is not a whole number and gives the default 4, not
  // 3.
  const IniDocument ini("[9]\r\n0=0x0C\r\nbad=3.5\r\nneg=-1\r\n");
  EXPECT_EQ(ini.ReadNumber("9", "0", 0), 12);
  EXPECT_EQ(ini.ReadNumber("9", "bad", 4), 4);
  EXPECT_EQ(ini.ReadNumber("9", "neg", 0), -1);
  EXPECT_EQ(ini.ReadNumber("9", "missing", 5), 5);
}

// The mark is skipped when the first header is matched but stays in the text, so the write
// replaces the line under [1] and does not append a second [1].
TEST(IniDocumentTest, ByteOrderMarkDoesNotHideTheFirstSection) {
  const std::string text = "\xEF\xBB\xBF[1]\r\n0=03\r\n";
  IniDocument ini(text);
  EXPECT_EQ(ini.Find("1", "0"), "03");
  ini.WriteText("1", "0", "02");
  EXPECT_EQ(ini.Text(), "\xEF\xBB\xBF[1]\r\n0=02\r\n");
}

// A written line ends in CRLF whatever its neighbours use. A last line with no ending is given
// CRLF before a new section follows, or [9] would run on after 0=00.
TEST(IniDocumentTest, WritesTouchOnlyTheirOwnLines) {
  struct Case {
    const char* Name;
    const char* Before;
    const char* Section;
    const char* Entry;
    const char* Value;
    const char* After;
  };
  const Case cases[] = {
      {"new file", "", "1", "0", "02", "[1]\r\n0=02\r\n"},
      {"replace in place", "; note\n[1]\nX=y\n0 = old\n5=\n", "1", "0", "02",
       "; note\n[1]\nX=y\n0=02\r\n5=\n"},
      {"add at end of section before blank lines", "[1]\r\n0=00\r\n\r\n[2]\r\n", "1", "1", "a",
       "[1]\r\n0=00\r\n1=a\r\n\r\n[2]\r\n"},
      {"add to empty section", "[1]\n[2]\n", "1", "1", "a", "[1]\n1=a\r\n[2]\n"},
      {"add section after last line without ending", "[1]\n0=00", "9", "0", "5",
       "[1]\n0=00\r\n[9]\r\n0=5\r\n"},
      {"case-insensitive match keeps the old section name", "[Abc]\r\nKEY=1\r\n", "abc", "key", "2",
       "[Abc]\r\nkey=2\r\n"},
      {"first of duplicated entries", "[1]\r\n0=a\r\n0=b\r\n", "1", "0", "c",
       "[1]\r\n0=c\r\n0=b\r\n"},
      {"value that is an equals sign", "", "1", "1", "=", "[1]\r\n1==\r\n"},
      {"lone CR endings stay", "[1]\r0=0\r[2]\r", "2", "0", "1", "[1]\r0=0\r[2]\r0=1\r\n"},
  };
  for (const Case& c : cases) {
    IniDocument ini(c.Before);
    ini.WriteText(c.Section, c.Entry, c.Value);
    EXPECT_EQ(ini.Text(), c.After) << c.Name;
  }
}

// The line added to section 1 moves the later sections down, and 9/1 must still land under [9]
// afterwards. Writing 1/1 twice leaves one line, with x replaced by y.
TEST(IniDocumentTest, WritesInTurnLandInTheirOwnSections) {
  IniDocument ini("[1]\r\n0=a\r\n\r\n[2]\r\n0=b");
  ini.WriteText("9", "0", "5");
  ini.WriteText("2", "0", "c");
  ini.WriteText("1", "1", "x");
  ini.WriteText("8", "0", "7");
  ini.WriteText("9", "1", "6");
  ini.WriteText("1", "1", "y");
  ini.WriteText("2", "1", "d");
  EXPECT_EQ(ini.Text(),
            "[1]\r\n0=a\r\n1=y\r\n\r\n[2]\r\n0=c\r\n1=d\r\n[9]\r\n0=5\r\n1=6\r\n[8]\r\n0=7\r\n");
  EXPECT_EQ(ini.Find("9", "1"), "6");
  EXPECT_EQ(ini.Find("1", "1"), "y");
}

// A name written twice in a section (by hand, by another program) is read from its first
// line; removing the entry takes every line of it, or the second would be read in its place.
TEST(IniDocumentTest, RemovingAnEntryTakesEveryLineOfItsName) {
  IniDocument document("[1]\r\nwanted=a\r\nx=1\r\nWanted = b\rwanted=c\n[2]\r\nwanted=d\r\n");
  document.Remove("1", "wanted");
  EXPECT_EQ(document.Find("1", "wanted"), std::nullopt);
  EXPECT_EQ(document.Find("2", "wanted"), "d");
  EXPECT_EQ(document.Text(), "[1]\r\nx=1\r\n[2]\r\nwanted=d\r\n");
}

TEST(IniDocumentTest, UntouchedTextComesBackByteForByte) {
  const std::string text = "\0odd\r\n[1]\r\n\n\r;c\r\n[2]\nk = v \n[x";
  EXPECT_EQ(IniDocument(std::string(text)).Text(), text);
}

}  // namespace
}  // namespace stripe
