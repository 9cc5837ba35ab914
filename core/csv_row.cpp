#include "core/csv_row.h"

namespace stripe {

std::string CsvCell(std::string_view cell) {
  std::string text;
  // One character alone is no formula ("-", the station's "none").
  if (cell.size() > 1 && std::string_view("=+-@\t\r").find(cell.front()) != std::string_view::npos)
    text = "'";
  text += cell;
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string quoted = "\"";
  for (const char c : text) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + '"';
}

std::string CsvRow(const std::vector<std::string>& cells) {
  std::string row;
  for (std::size_t i = 0; i < cells.size(); ++i) {
    if (i > 0) row += ',';
    row += CsvCell(cells[i]);
  }
  return row + "\r\n";
}

}  // namespace stripe
