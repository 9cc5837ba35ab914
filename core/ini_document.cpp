#include "core/ini_document.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "core/profile_number.h"

namespace stripe {
namespace {

constexpr std::string_view kCrLf = "\r\n";
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";
constexpr auto npos = std::string_view::npos;

bool IsBlankChar(char c) {
  return c == ' ' || c == '\t';
}

bool IsLineBreak(char c) {
  return c == '\n' || c == '\r';
}

// Where the line after the line break at `at` starts.
std::size_t AfterBreak(std::string_view text, std::size_t at) {
  return at + (text[at] == '\r' && at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1);
}

// By hand rather than find_first_not_of: a line may be 100,000 blanks long.
std::string_view Trim(std::string_view text) {
  std::size_t first = 0;
  while (first < text.size() && IsBlankChar(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsBlankChar(text[last - 1])) --last;
  return text.substr(first, last - first);
}

char LowerChar(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Lower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) c = LowerChar(c);
  return lower;
}

bool SameName(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return LowerChar(x) == LowerChar(y);
         });
}

// Windows reads a value in one matching pair of quotes without them; a lone quote stays.
std::string_view Unquote(std::string_view value) {
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

// The first c in text[from, to), or npos.
std::size_t FindIn(std::string_view text, char c, std::size_t from, std::size_t to) {
  if (from >= to) return npos;
  const void* found = std::memchr(text.data() + from, c, to - from);
  return found ? static_cast<std::size_t>(static_cast<const char*>(found) - text.data()) : npos;
}

// The line breaks of text[begin, end), asked for from left to right. The next LF and the
// next CR are each looked for again only once passed, so that neither a file of CR-only
// lines nor one of long lines is read more than once.
class LineBreaks {
 public:
  LineBreaks(std::string_view text, std::size_t begin, std::size_t end)
      : text_(text),
        end_(end),
        lf_(FindIn(text, '\n', begin, end)),
        cr_(FindIn(text, '\r', begin, end)) {}

  struct Break {
    std::size_t At;    // end_ for a last line without one
    std::size_t Next;  // where the next line starts
  };
  Break After(std::size_t at) {
    if (lf_ != npos && lf_ < at) lf_ = FindIn(text_, '\n', at, end_);
    if (cr_ != npos && cr_ < at) cr_ = FindIn(text_, '\r', at, end_);
    const std::size_t first = std::min(lf_, cr_);
    if (first == npos) return {end_, end_};
    return {first, AfterBreak(text_, first)};
  }

 private:
  std::string_view text_;
  std::size_t end_;
  std::size_t lf_;
  std::size_t cr_;
};

}  // namespace

IniDocument::IniDocument(std::string text) : text_(std::move(text)) {
  FindHeaders();
}

// A header is a line whose first non-blank character is "[" and that holds a "]". Only the
// lines that hold a "[" are looked at, so that the rest of the text is read by memchr alone.
void IniDocument::FindHeaders() {
  const std::string_view all = text_;
  // A byte order mark belongs to the file, not to its first line's meaning; it stays in the
  // text so that the text is written back as it came.
  const std::size_t bom = all.starts_with(kUtf8Bom) ? kUtf8Bom.size() : 0;
  LineBreaks breaks(all, 0, all.size());
  for (std::size_t from = 0;;) {
    const std::size_t open = FindIn(all, '[', from, all.size());
    if (open == npos) return;
    std::size_t start = open;
    while (start > from && IsBlankChar(all[start - 1])) --start;
    // Nothing after this "[" on its line can open a section: go on from the next line.
    const auto lineBreak = breaks.After(open);
    from = lineBreak.Next;
    if (start != bom && start != 0 && !IsLineBreak(all[start - 1])) continue;
    const std::size_t close = FindIn(all, ']', open, lineBreak.At);
    if (close == npos) continue;
    const std::string_view name = Trim(all.substr(open + 1, close - open - 1));
    headers_.push_back({start == bom ? 0 : start,
                        static_cast<std::size_t>(name.data() - all.data()), name.size(),
                        lineBreak.Next});
  }
}

std::string_view IniDocument::NameOf(const Header& header) const {
  return std::string_view(text_).substr(header.NameStart, header.NameSize);
}

std::size_t IniDocument::BodyEnd(std::size_t header) const {
  return header + 1 < headers_.size() ? headers_[header + 1].LineStart : text_.size();
}

bool IniDocument::HasSection(std::string_view section) const {
  return FindSection(section).has_value();
}

std::optional<std::size_t> IniDocument::FindSection(std::string_view section) const {
  const auto [known, isNew] = opened_.try_emplace(Lower(section));
  if (isNew) {
    const auto header = std::find_if(headers_.begin(), headers_.end(),
                                     [&](const Header& h) { return SameName(NameOf(h), section); });
    if (header != headers_.end()) {
      known->second = OpenSection(static_cast<std::size_t>(header - headers_.begin()));
    }
  }
  return known->second;
}

std::size_t IniDocument::OpenSection(std::size_t header) const {
  const std::string_view all = text_;
  const std::size_t begin = headers_[header].BodyStart;
  const std::size_t end = BodyEnd(header);
  Section section;
  section.Header = header;
  LineBreaks breaks(all, begin, end);
  for (std::size_t at = begin; at < end;) {
    const auto lineBreak = breaks.After(at);
    const std::string_view content = all.substr(at, lineBreak.At - at);
    const std::size_t equals = content.find('=');
    if (equals != npos) {
      std::string name = Lower(Trim(content.substr(0, equals)));
      const EntryLine line{at, lineBreak.At, lineBreak.Next};
      if (!section.Entries.try_emplace(name, line).second) {
        section.Shadowed[std::move(name)].push_back(line);
      }
    }
    at = lineBreak.Next;
  }
  sections_.push_back(std::move(section));
  return sections_.size() - 1;
}

// After the section's last non-blank line, so that blank lines between sections stay.
std::size_t IniDocument::InsertionPoint(std::size_t header) const {
  const std::string_view all = text_;
  const std::size_t begin = headers_[header].BodyStart;
  const std::size_t end = BodyEnd(header);
  std::size_t last = end;
  while (last > begin && (IsBlankChar(all[last - 1]) || IsLineBreak(all[last - 1]))) --last;
  if (last == begin) return begin;
  while (last < end && !IsLineBreak(all[last])) ++last;
  if (last == end) return end;
  return AfterBreak(all, last);
}

std::string_view IniDocument::Content(const Section& section, const EntryLine& line) const {
  if (line.Added >= 0) return section.Added[static_cast<std::size_t>(line.Added)];
  if (const auto replaced = replaced_.find(line.Start); replaced != replaced_.end()) {
    return replaced->second.Content;
  }
  return std::string_view(text_).substr(line.Start, line.ContentEnd - line.Start);
}

std::optional<std::string> IniDocument::Find(std::string_view section,
                                             std::string_view entry) const {
  const auto index = FindSection(section);
  if (!index) return std::nullopt;
  const Section& found = sections_[*index];
  const auto line = found.Entries.find(Lower(entry));
  if (line == found.Entries.end()) return std::nullopt;
  const std::string_view content = Content(found, line->second);
  return std::string(Unquote(Trim(content.substr(content.find('=') + 1))));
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

void IniDocument::WriteText(std::string_view section, std::string_view entry,
                            std::string_view value) {
  std::string line = std::string(entry) + "=" + std::string(value);
  auto index = FindSection(section);
  if (!index) {
    Section added;
    added.HeaderLine = "[" + std::string(section) + "]";
    sections_.push_back(std::move(added));
    index = sections_.size() - 1;
    opened_[Lower(section)] = index;
  }
  Section& found = sections_[*index];
  const auto [existing, isNew] = found.Entries.try_emplace(Lower(entry));
  if (!isNew) {
    const EntryLine& at = existing->second;
    if (at.Added >= 0) {
      found.Added[static_cast<std::size_t>(at.Added)] = std::move(line);
    } else {
      replaced_.insert_or_assign(at.Start, Replacement{at.LineEnd, std::move(line)});
    }
    return;
  }
  if (found.Header && !found.InsertAt) found.InsertAt = InsertionPoint(*found.Header);
  found.Added.push_back(std::move(line));
  existing->second.Added = static_cast<std::ptrdiff_t>(found.Added.size() - 1);
}

void IniDocument::WriteNumber(std::string_view section, std::string_view entry,
                              std::int32_t value) {
  WriteText(section, entry, std::to_string(value));
}

void IniDocument::Remove(std::string_view section, std::string_view entry) {
  const auto index = FindSection(section);
  if (!index) return;
  Section& found = sections_[*index];
  const std::string name = Lower(entry);
  const auto line = found.Entries.find(name);
  if (line == found.Entries.end()) return;
  const EntryLine at = line->second;
  found.Entries.erase(line);
  if (const auto later = found.Shadowed.find(name); later != found.Shadowed.end()) {
    for (const EntryLine& each : later->second) {
      replaced_.insert_or_assign(each.Start, Replacement{each.LineEnd, {}, true});
    }
    found.Shadowed.erase(later);
  }
  if (at.Added < 0) {
    replaced_.insert_or_assign(at.Start, Replacement{at.LineEnd, {}, true});
    return;
  }
  found.Added.erase(found.Added.begin() + at.Added);
  for (auto& [other, each] : found.Entries) {
    if (each.Added > at.Added) --each.Added;
  }
}

std::string IniDocument::Text() const {
  const std::string_view all = text_;
  // The edits in the order of the text: a replaced line, or the lines added to a section.
  struct Splice {
    std::size_t At;
    std::size_t Resume;
    const IniDocument::Replacement* Replaced;
    const Section* Lines;
  };
  std::vector<Splice> splices;
  std::size_t size = all.size();
  for (const auto& [start, replacement] : replaced_) {
    splices.push_back({start, replacement.LineEnd, &replacement, nullptr});
    if (!replacement.Removed) size += replacement.Content.size() + kCrLf.size();
  }
  for (const Section& section : sections_) {
    if (section.Header && !section.Added.empty()) {
      splices.push_back({*section.InsertAt, *section.InsertAt, nullptr, &section});
    }
    if (!section.Header) size += section.HeaderLine.size() + kCrLf.size();
    for (const std::string& line : section.Added) size += line.size() + kCrLf.size();
  }
  std::sort(splices.begin(), splices.end(),
            [](const Splice& a, const Splice& b) { return a.At < b.At; });

  std::string text;
  text.reserve(size + kCrLf.size());
  // The text's last line must end before a line can follow it; a replaced one already does.
  const std::size_t lastBreak = all.find_last_of(kCrLf);
  const std::size_t lastLine = lastBreak == npos ? 0 : lastBreak + 1;
  bool lastLineOpen = lastLine < all.size() && !replaced_.contains(lastLine);
  const auto appendAtEnd = [&](std::string_view line) {
    if (lastLineOpen) text.append(kCrLf);
    lastLineOpen = false;
    text.append(line).append(kCrLf);
  };
  std::size_t copied = 0;
  for (const Splice& splice : splices) {
    text.append(all.substr(copied, splice.At - copied));
    copied = splice.Resume;
    if (splice.Replaced) {
      if (!splice.Replaced->Removed) text.append(splice.Replaced->Content).append(kCrLf);
      continue;
    }
    for (const std::string& line : splice.Lines->Added) {
      if (splice.At == all.size()) {
        appendAtEnd(line);
      } else {
        text.append(line).append(kCrLf);
      }
    }
  }
  text.append(all.substr(copied));
  for (const Section& section : sections_) {
    if (section.Header) continue;
    appendAtEnd(section.HeaderLine);
    for (const std::string& line : section.Added) text.append(line).append(kCrLf);
  }
  return text;
}

}  // namespace stripe
