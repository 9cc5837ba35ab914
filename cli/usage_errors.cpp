#include "cli/usage_errors.h"

#include <regex>

#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {
namespace {

// CLI11's wording of each error, with the parts the user's language keeps.
struct KnownError {
  const char* Pattern;
  std::string (*Say)(const std::smatch& parts);
};

const KnownError kKnownErrors[] = {
    {"A subcommand is required", [](const std::smatch&) { return Tr("a command is missing"); }},
    {"(.+) is required",
     [](const std::smatch& parts) { return Fill(Tr("{1} is missing"), {parts[1].str()}); }},
    {"The following arguments? (?:was|were) not expected: (.*)",
     [](const std::smatch& parts) { return Fill(Tr("not expected here: {1}"), {parts[1].str()}); }},
    {"(\\S+): \\d+ required \\S+ missing",
     [](const std::smatch& parts) { return Fill(Tr("{1} needs a value"), {parts[1].str()}); }},
    {"Could not convert: (\\S+) = (.*)",
     [](const std::smatch& parts) {
       return Fill(Tr("{2} is no value for {1}"), {parts[1].str(), parts[2].str()});
     }},
    {"(\\S+): At Most 1 required but received \\d+",
     [](const std::smatch& parts) {
       return Fill(Tr("{1} is given more than once"), {parts[1].str()});
     }},
    {"(\\S+): At least \\d+ required but received \\d+",
     [](const std::smatch& parts) { return Fill(Tr("{1} needs a value"), {parts[1].str()}); }},
    {"(\\S+) requires (\\S+)",
     [](const std::smatch& parts) {
       return Fill(Tr("{1} needs {2} too"), {parts[1].str(), parts[2].str()});
     }},
    {"(\\S+) excludes (\\S+)",
     [](const std::smatch& parts) {
       return Fill(Tr("{1} and {2} cannot be given together"), {parts[1].str(), parts[2].str()});
     }},
};

}  // namespace

std::string UsageErrorText(const CLI::ParseError& error) {
  const std::string text = error.what();
  for (const KnownError& known : kKnownErrors) {
    std::smatch parts;
    if (std::regex_match(text, parts, std::regex(known.Pattern))) return known.Say(parts);
  }
  return text;
}

}  // namespace stripe::cli
