#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace stripe {

// One cell as a spreadsheet must take it: as text. A cell that a spreadsheet would read as
// a formula (starting with = + - @, a tab or a carriage return: a USB serial
// "=HYPERLINK(…)") is written with an apostrophe first, which spreadsheets take as "this is
// text" and do not show; and as RFC 4180 quotes it, in quotes when it holds a comma, a quote
// or a line break, quotes doubled.
std::string CsvCell(std::string_view cell);

// One row of cells, each as CsvCell writes it, comma between, ending in CRLF.
std::string CsvRow(const std::vector<std::string>& cells);

}  // namespace stripe
