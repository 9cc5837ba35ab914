#include "ini_document.h"

#include <algorithm>

#include "profile_number.h"

namespace stripe {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kBlanks = " \t";
  const auto first = text.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

bool SameName(std::string_view left, std::string_view right) {
  return std::equal(left.begin(), left.end(), right.begin(), right.end(), [](char a, char b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    return lower(a) == lower(b);
  });
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  line = Trim(line);
  if (line.empty() || line.front() != '[') return std::nullopt;
  const auto close = line.find(']');
  if (close == std::string_view::npos) return std::nullopt;
  return Trim(line.substr(1, close - 1));
}

bool IsBlank(std::string_view line) {
  return Trim(line).empty();
}

}  // namespace

IniDocument::IniDocument(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    const auto end = text.find_first_of("\r\n", at);
    if (end == std::string_view::npos) {
      lines_.push_back({std::string(text.substr(at)), ""});
      break;
    }
    const std::size_t endingSize = text.compare(end, 2, kCrLf) == 0 ? 2 : 1;
    lines_.push_back(
        {std::string(text.substr(at, end - at)), std::string(text.substr(end, endingSize))});
    at = end + endingSize;
  }
  // A byte order mark belongs to the file, not to its first line's meaning; it stays in
  // Content so that the text is written back as it came.
}

std::optional<IniDocument::SectionRange> IniDocument::FindSection(std::string_view section) const {
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    std::string_view content = lines_[i].Content;
    if (i == 0 && content.starts_with(kUtf8Bom)) content.remove_prefix(kUtf8Bom.size());
    const auto name = SectionName(content);
    if (!name || !SameName(*name, section)) continue;
    std::size_t end = i + 1;
    while (end < lines_.size() && !SectionName(lines_[end].Content)) ++end;
    return SectionRange{i, end};
  }
  return std::nullopt;
}

std::optional<std::size_t> IniDocument::FindEntry(const SectionRange& range,
                                                  std::string_view entry) const {
  for (std::size_t i = range.Header + 1; i < range.End; ++i) {
    const std::string_view content = lines_[i].Content;
    const auto equals = content.find('=');
    if (equals != std::string_view::npos && SameName(Trim(content.substr(0, equals)), entry)) {
      return i;
    }
  }
  return std::nullopt;
}

std::optional<std::string> IniDocument::Find(std::string_view section,
                                             std::string_view entry) const {
  const auto range = FindSection(section);
  if (!range) return std::nullopt;
  const auto line = FindEntry(*range, entry);
  if (!line) return std::nullopt;
  const std::string_view content = lines_[*line].Content;
  return std::string(Trim(content.substr(content.find('=') + 1)));
}

std::string IniDocument::ReadText(std::string_view section, std::string_view entry,
                                  std::string_view fallback) const {
  auto value = Find(section, entry);
  return value ? std::move(*value) : std::string(fallback);
}

std::int32_t IniDocument::ReadNumber(std::string_view section, std::string_view entry,
                                     std::int32_t fallback) const {
  const auto value = Find(section, entry);
  return value ? ParseProfileNumber(*value, fallback) : fallback;
}

void IniDocument::InsertLine(std::size_t at, std::string content) {
  // The line before must end before a new line can follow it.
  if (at > 0 && lines_[at - 1].Ending.empty()) lines_[at - 1].Ending = kCrLf;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at),
                Line{std::move(content), std::string(kCrLf)});
}

void IniDocument::WriteText(std::string_view section, std::string_view entry,
                            std::string_view value) {
  std::string line = std::string(entry) + "=" + std::string(value);
  const auto range = FindSection(section);
  if (!range) {
    InsertLine(lines_.size(), "[" + std::string(section) + "]");
    InsertLine(lines_.size(), std::move(line));
    return;
  }
  if (const auto existing = FindEntry(*range, entry)) {
    lines_[*existing] = Line{std::move(line), std::string(kCrLf)};
    return;
  }
  // After the section's last non-blank line, so that blank lines between sections stay.
  std::size_t at = range->End;
  while (at > range->Header + 1 && IsBlank(lines_[at - 1].Content)) --at;
  InsertLine(at, std::move(line));
}

void IniDocument::WriteNumber(std::string_view section, std::string_view entry,
                              std::int32_t value) {
  WriteText(section, entry, std::to_string(value));
}

std::string IniDocument::Text() const {
  std::string text;
  for (const Line& line : lines_) text.append(line.Content).append(line.Ending);
  return text;
}

}  // namespace stripe
