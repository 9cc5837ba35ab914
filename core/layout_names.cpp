#include "core/layout_names.h"

#include <algorithm>
#include <cctype>
#include <string_view>

namespace stripe {
namespace {

struct LayoutNameRow {
  std::string_view Xkb;
  std::string_view Id;
  std::string_view Windows;
};

// What Windows calls the layouts that xkeyboard-config names so, and their identifiers.
// In the order both systems offer them: the layouts of the machines the readers go to,
// Brazil's first, and the US one every reader is made for.
constexpr LayoutNameRow kLayoutNames[] = {
    {"br", "00010416", "Portuguese (Brazil ABNT2)"},
    // Brazil's other layout, which most Brazilian machines have for the same keys: Linux
    // opens it as br; by its name br is still ABNT2.
    {"br", "00000416", "Portuguese (Brazil ABNT)"},
    {"us", "00000409", "US"},
    {"us(intl)", "00020409", "United States-International"},
    {"pt", "00000816", "Portuguese"},
    {"latam", "0000080A", "Latin American"},
    {"es", "0000040A", "Spanish"},
    {"fr", "0000040C", "French"},
    {"de", "00000407", "German"},
    {"gb", "00000809", "United Kingdom"},
};

std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

bool IsLayoutId(std::string_view name) {
  return name.size() == 8 && std::all_of(name.begin(), name.end(),
                                         [](unsigned char c) { return std::isxdigit(c) != 0; });
}

constexpr std::size_t kLongestLayoutName = 64;

bool LayoutNameCharacter(unsigned char c) {
  return std::isalnum(c) != 0 || c == ' ' || c == '-' || c == '_' || c == '(' || c == ')';
}

}  // namespace

bool SameLayoutName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && Lower(a) == Lower(b);
}

bool IsLayoutName(std::string_view name) {
  return !name.empty() && name.size() <= kLongestLayoutName &&
         std::all_of(name.begin(), name.end(),
                     [](unsigned char c) { return c < 0x80 && LayoutNameCharacter(c); });
}

std::optional<std::string> WindowsLayoutId(const std::string& name) {
  if (IsLayoutId(name)) {
    std::string id = name;
    std::transform(id.begin(), id.end(), id.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return id;
  }
  const std::string asked = Lower(name);
  for (const LayoutNameRow& row : kLayoutNames) {
    if (asked == row.Xkb || asked == Lower(row.Windows)) return std::string(row.Id);
  }
  return std::nullopt;
}

std::optional<std::string> XkbNameOfWindowsLayout(const std::string& name) {
  const std::string asked = Lower(name);
  for (const LayoutNameRow& row : kLayoutNames) {
    if (asked == Lower(row.Windows) || asked == Lower(row.Id)) return std::string(row.Xkb);
  }
  return std::nullopt;
}

std::optional<std::string> WindowsNameOf(const std::string& id) {
  const std::string asked = Lower(id);
  for (const LayoutNameRow& row : kLayoutNames) {
    if (asked == Lower(row.Id)) return std::string(row.Windows);
  }
  return std::nullopt;
}

std::vector<OfferedLayout> OfferedLayouts() {
  std::vector<OfferedLayout> offered;
  for (const LayoutNameRow& row : kLayoutNames) {
    if (!offered.empty() && offered.back().Xkb == row.Xkb) continue;
    offered.push_back({std::string(row.Xkb), std::string(row.Id), std::string(row.Windows)});
  }
  return offered;
}

std::string OfferedLayoutNames() {
  std::string names;
  for (const OfferedLayout& layout : OfferedLayouts()) {
    if (!names.empty()) names += ", ";
    names += layout.Xkb;
  }
  return names;
}

}  // namespace stripe
