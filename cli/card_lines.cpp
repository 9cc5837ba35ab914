#include "cli/card_lines.h"

#include "app/test_plan.h"
#include "core/card_mask.h"
#include "core/system_translation.h"
#include "core/translation.h"

namespace stripe::cli {

std::optional<std::string> BoundedLine(std::istream& in) {
  std::string line;
  bool any = false;
  for (int c = in.get(); c != std::char_traits<char>::eof(); c = in.get()) {
    any = true;
    if (c == '\n') break;
    if (line.size() < kLongestInputLine) line += static_cast<char>(c);
  }
  if (!any) return std::nullopt;
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

std::optional<std::string> CardArgument(const std::string& written, std::istream& in) {
  if (written != "-") return written;
  return BoundedLine(in);
}

std::optional<CardTracks> CardOfLine(const std::string& line) {
  if (const TestPlan* plan = FindTestPlan(line)) return TestCard(plan->Mode);
  return ParseCard(line);
}

std::string CardAsShown(const std::string& line) {
  return FindTestPlan(line) ? line : MaskedCardLine(line);
}

std::string NotACardLine(const std::string& line) {
  return "stripectl: " + Fill(Tr("not a card: {1} (write it as %<track 1>? and/or ;<track 2>?)"),
                              {NoCardShown(line)});
}

}  // namespace stripe::cli
