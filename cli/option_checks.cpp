#include "cli/option_checks.h"

#include <filesystem>
#include <system_error>

#include "app/test_plan.h"
#include "cli/cli_context.h"
#include "core/outside_text.h"
#include "core/path_text.h"
#include "core/program_reader.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {

const CLI::Validator& NotAFolder() {
  static const CLI::Validator check(
      [](const std::string& path) {
        std::error_code error;
        return path != "-" && std::filesystem::is_directory(PathFromText(path), error)
                   ? Fill(Tr("{1} is a folder, not a file"), {ShownText(path)})
                   : std::string();
      },
      "");
  return check;
}

const CLI::Validator& ReportLength() {
  static const CLI::Validator check(
      [](const std::string& text) {
        const bool fits = !text.empty() && text.size() <= 5 &&
                          text.find_first_not_of("0123456789") == std::string::npos &&
                          std::stoi(text) >= static_cast<int>(kReportBytes) &&
                          std::stoi(text) <= 65535;
        return fits ? std::string()
                    : Fill(Tr("{1} is no report length: a report needs {2} to 65535 bytes"),
                           {ShownText(text), std::to_string(kReportBytes)});
      },
      "");
  return check;
}

const CLI::Validator& NamesANode() {
  static const CLI::Validator check(
      [](const std::string& node) {
        return node.empty() ? Tr("an empty --device names no reader") : std::string();
      },
      "");
  return check;
}

// A virtual reader's serial goes into the kernel's device names (uhid's 64-byte uniq and
// phys, the latter with our prefix): bounded, printable, and no '/' to split its place.
const CLI::Validator& VirtualSerial() {
  static const CLI::Validator check(
      [](const std::string& serial) {
        const bool fits = !serial.empty() && serial.size() <= kLongestVirtualSerial &&
                          IsPlainText(serial) && serial.find_first_of("/ ") == std::string::npos;
        return fits ? std::string()
                    : Fill(Tr("{1} is no serial: 1 to {2} printable characters, no blank or '/'"),
                           {ShownText(serial), std::to_string(kLongestVirtualSerial)});
      },
      "");
  return check;
}

const CLI::Validator& TestName() {
  static const CLI::Validator check(
      [](const std::string& name) {
        return FindTestPlan(name)
                   ? std::string()
                   : Fill(Tr("{1} is no test: track2 or tracks12"), {ShownText(name)});
      },
      "");
  return check;
}

const CLI::Validator& NotEmptyCard() {
  static const CLI::Validator check(
      [](const std::string& card) {
        return card.empty() ? Tr("an empty card is no card") : std::string();
      },
      "");
  return check;
}

}  // namespace stripe::cli
