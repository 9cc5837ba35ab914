/*
 * Holds one example in three forms that must agree: the settings object, the text of its file and
 * the bytes of its reports. The two variant files are made by replacing a piece of the base text,
 * so they follow changes elsewhere in it. A change to one slot has to be made in all three forms.
 */
#include "tests/fakes/worked_example.h"

#include <algorithm>

namespace stripe::testing {

ReaderSettings WorkedExampleSettings() {
  ReaderSettings settings;
  // The pair is modifier, then key code: this one is "0=02" and "1=%" under [1] in the file, and
  // 02 22 at bytes 2 and 3 of the first report.
  settings.At(1, 1) = {kShift, 0x22};
  settings.At(3, 1) = {kShift, 0x38};
  settings.At(3, 2) = {0, 0x28};
  settings.At(4, 1) = {0, 0x33};
  settings.At(6, 1) = {kShift, 0x38};
  settings.At(6, 2) = {0, 0x28};
  settings.At(7, 1) = {kShift | kCtrl, 0x08};
  // Together these make the 5 of "0=5" under [9] and of byte 2 in the ninth report.
  settings.EnableFlags = kTrack1On | kTrack2On;
  return settings;
}

std::string WorkedExampleFile() {
  const char* const lines[] = {
      "[1]", "0=02", "1=%", "2=00", "3=",       "4=00", "5=",  //
      "[2]", "0=00", "1=",  "2=00", "3=",       "4=00", "5=",  //
      "[3]", "0=02", "1=?", "2=00", "3=RETURN", "4=00", "5=",  //
      "[4]", "0=00", "1=;", "2=00", "3=",       "4=00", "5=",  //
      "[5]", "0=00", "1=",  "2=00", "3=",       "4=00", "5=",  //
      "[6]", "0=02", "1=?", "2=00", "3=RETURN", "4=00", "5=",  //
      "[7]", "0=03", "1=E", "2=00", "3=",       "4=00", "5=",  //
      "[8]", "0=00", "1=",  "2=00", "3=",       "4=00", "5=",  //
      "[9]", "0=5",
  };
  std::string file;
  for (const char* line : lines) file.append(line).append("\r\n");
  return file;
}

std::string WorkedExamplePanelFile() {
  std::string file = WorkedExampleFile();
  const std::string slot2 = "[2]\r\n0=00\r\n1=";
  // The section header is part of the searched text because other slots are empty too. The text
  // must match exactly: if find fails, replace throws.
  file.replace(file.find(slot2), slot2.size(), slot2 + "BACKSPACE");
  return file;
}

std::string BadModifierFile() {
  std::string file = WorkedExampleFile();
  const std::string slot5 = "[5]\r\n0=00\r\n1=\r\n2=00";
  file.replace(file.find(slot5), slot5.size(), "[5]\r\n0=00\r\n1=\r\n2=x");
  return file;
}

std::string WorkedExampleReports(std::size_t length) {
  const std::uint8_t reports[9][8] = {
      {0x00, 0x01, 0x02, 0x22, 0x00, 0x00, 0x00, 0x00},
      {0x00, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
      {0x00, 0x03, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00},
      {0x00, 0x04, 0x00, 0x33, 0x00, 0x00, 0x00, 0x00},
      {0x00, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
      {0x00, 0x06, 0x02, 0x38, 0x00, 0x28, 0x00, 0x00},
      {0x00, 0x07, 0x03, 0x08, 0x00, 0x00, 0x00, 0x00},
      {0x00, 0x08, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00},
      {0x00, 0x09, 0x05, 0x00, 0x00, 0x00, 0x00, 0x00},
  };
  std::string bytes;
  for (const auto& report : reports) {
    std::string padded(length, '\0');
    // Length 2 keeps just the first two bytes, 00 03 for slot 3; length 17 leaves nine zeros after
    // the eight.
    for (std::size_t i = 0; i < std::min<std::size_t>(8, length); ++i) {
      padded[i] = static_cast<char>(report[i]);
    }
    bytes += padded;
  }
  return bytes;
}

}  // namespace stripe::testing
