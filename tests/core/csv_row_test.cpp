// A row of the station's record as a spreadsheet must take it: every cell text, never a
// formula, quoted as RFC 4180 quotes.
#include "core/csv_row.h"

#include <gtest/gtest.h>

namespace stripe {
namespace {

TEST(CsvRowTest, QuotesAsRfc4180) {
  EXPECT_EQ(CsvRow({"plain", "a,b", "say \"hi\"", "two\nlines", ""}),
            "plain,\"a,b\",\"say \"\"hi\"\"\",\"two\nlines\",\r\n");
}

// OWASP's rule for CSV injection: a cell that starts as a formula does is made text.
TEST(CsvRowTest, ACellThatAFormulaWouldStartIsText) {
  const struct {
    const char* Cell;
    const char* Written;
  } cases[] = {
      {"=HYPERLINK(\"http://x\",\"ok\")", "\"'=HYPERLINK(\"\"http://x\"\",\"\"ok\"\")\""},
      {"+SUM(1,2)", "\"'+SUM(1,2)\""},
      {"-2+3", "'-2+3"},
      {"@SUM(1+1)", "'@SUM(1+1)"},
      {"\tA1", "'\tA1"},
      {"\r=1", "\"'\r=1\""},
      // Inside a cell, the same characters are only text.
      {"CVX=1+2", "CVX=1+2"},
      {"2027-01-04T08:00:00-03:00", "2027-01-04T08:00:00-03:00"},
  };
  for (const auto& c : cases) EXPECT_EQ(CsvCell(c.Cell), c.Written) << c.Cell;
}

}  // namespace
}  // namespace stripe
