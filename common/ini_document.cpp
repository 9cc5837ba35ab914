/*
 * Keeps an INI text as a table of line records and answers lookups and edits through it. The
 * constructor splits the text and records where each section begins and ends; FindEntry indexes a
 * section's entries when they are first asked for. A read goes from section name to section, to
 * line number, to content. A write swaps one line record or inserts one, after which the stored
 * line numbers behind it are shifted. Const lookups fill the entry index, so threads sharing a
 * document need a lock even for reading.
 */
#include "common/ini_document.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "common/profile_number.h"

namespace stripe {
namespace {

constexpr std::string_view kCrLf = "\r\n";
// An index that no section can have: InsertLine then shifts sections but lets none of them grow.
constexpr std::size_t kNoSection = static_cast<std::size_t>(-1);
constexpr std::string_view kUtf8Bom = "\xEF\xBB\xBF";

bool IsBlankChar(char c) {
  return c == ' ' || c == '\t';
}

// By hand rather than find_first_not_of: a line may be 100,000 blanks long.
std::string_view Trim(std::string_view text) {
  // For a text of blanks alone, first reaches the end and last stops there too, so the result is
  // empty.
  std::size_t first = 0;
  while (first < text.size() && IsBlankChar(text[first])) ++first;
  std::size_t last = text.size();
  while (last > first && IsBlankChar(text[last - 1])) --last;
  return text.substr(first, last - first);
}

std::string Lower(std::string_view name) {
  std::string lower(name);
  for (char& c : lower) {
    // Folds ASCII letters only, independent of the locale; bytes of UTF-8 letters pass unchanged,
    // so those match only when equal.
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

// The name of a section header line, or nothing for any other line.
std::optional<std::string_view> SectionName(std::string_view line) {
  std::size_t first = 0;
  while (first < line.size() && IsBlankChar(line[first])) ++first;
  if (first == line.size() || line[first] != '[') return std::nullopt;
  line = Trim(line.substr(first));
  const auto close = line.find(']');
  // Without a closing bracket the line is no header and stays an ordinary line of the section
  // above it.
  if (close == std::string_view::npos) return std::nullopt;
  // Text after the first closing bracket is ignored: "[ A ] x" gives "A", and "[]" gives an empty
  // name.
  return Trim(line.substr(1, close - 1));
}

}  // namespace

std::string_view IniDocument::EndingText(Ending ending) {
  switch (ending) {
    case Ending::kCrLf:
      return kCrLf;
    case Ending::kLf:
      return "\n";
    case Ending::kCr:
      return "\r";
    case Ending::kNone:
      break;
  }
  return {};
}

namespace {

bool IsBlank(std::string_view line) {
  return Trim(line).empty();
}

// Windows reads a value in one matching pair of quotes without them; a lone quote stays.
std::string_view Unquote(std::string_view value) {
  // The size test keeps a single quote character from counting as both the opening and the closing
  // one.
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

IniDocument::IniDocument(std::string text) : text_(std::move(text)) {
  const std::string_view all = text_;
  constexpr auto npos = std::string_view::npos;
  const auto find = [&](char c, std::size_t from) {
    const void* found = std::memchr(all.data() + from, c, all.size() - from);
    return found ? static_cast<std::size_t>(static_cast<const char*>(found) - all.data()) : npos;
  };
  // The next LF and the next CR are each looked for again only once passed, so that
  // neither a file of CR-only lines nor one of long lines is read more than once.
  lines_.reserve(all.size() / 32 + 1);
  std::size_t lf = find('\n', 0);
  std::size_t cr = find('\r', 0);
  std::size_t at = 0;
  while (at < all.size()) {
    if (lf != npos && lf < at) lf = find('\n', at);
    if (cr != npos && cr < at) cr = find('\r', at);
    // npos is the largest value, so min picks the ending that exists, and gives npos only when
    // neither is left.
    const std::size_t end = std::min(lf, cr);
    if (end == npos) {
      lines_.push_back({at, all.size() - at, Ending::kNone});
      break;
    }
    // compare stops at the end of the text, so a CR as the very last byte is compared alone and
    // counts as a lone CR.
    const bool crlf = all.compare(end, 2, kCrLf) == 0;
    lines_.push_back({at, end - at,
                      crlf               ? Ending::kCrLf
                      : all[end] == '\n' ? Ending::kLf
                                         : Ending::kCr});
    at = end + (crlf ? 2 : 1);
  }
  for (std::size_t i = 0; i < lines_.size(); ++i) {
    // A byte order mark belongs to the file, not to its first line's meaning; it stays in
    // the line so that the text is written back as it came.
    std::string_view content = Content(lines_[i]);
    if (i == 0 && content.starts_with(kUtf8Bom)) content.remove_prefix(kUtf8Bom.size());
    const auto name = SectionName(content);
    if (!name) continue;
    // A section's end is known only when the next header turns up; until then it is the end of the
    // text.
    if (!sections_.empty()) sections_.back().End = i;
    // try_emplace keeps the first section of a name. A repeated one still gets its own record, so
    // that the first ends where it should.
    firstOf_.try_emplace(Lower(*name), sections_.size());
    sections_.push_back({i, lines_.size(), std::nullopt});
  }
}

const IniDocument::Section* IniDocument::FindSection(std::string_view section) const {
  const auto it = firstOf_.find(Lower(section));
  return it == firstOf_.end() ? nullptr : &sections_[it->second];
}

IniDocument::Section* IniDocument::FindSection(std::string_view section) {
  return const_cast<Section*>(std::as_const(*this).FindSection(section));
}

std::optional<std::size_t> IniDocument::FindEntry(const Section& section,
                                                  std::string_view entry) const {
  if (!section.Entries) {
    section.Entries.emplace();
    for (std::size_t i = section.Header + 1; i < section.End; ++i) {
      const std::string_view content = Content(lines_[i]);
      // Lines without "=" are no entries. There is no comment syntax: ";a=1" is indexed under the
      // name ";a".
      const auto equals = content.find('=');
      if (equals == std::string_view::npos) continue;
      section.Entries->try_emplace(Lower(Trim(content.substr(0, equals))), i);
    }
  }
  const auto it = section.Entries->find(Lower(entry));
  if (it == section.Entries->end()) return std::nullopt;
  return it->second;
}

std::optional<std::string> IniDocument::Find(std::string_view section,
                                             std::string_view entry) const {
  const Section* found = FindSection(section);
  if (!found) return std::nullopt;
  const auto line = FindEntry(*found, entry);
  if (!line) return std::nullopt;
  const std::string_view content = Content(lines_[*line]);
  // FindEntry lists only lines that hold "=", so the search succeeds; only the first one splits,
  // and "k=a=b" gives "a=b".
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

void IniDocument::InsertLine(std::size_t at, std::string content, std::size_t owner) {
  // The line before must end before a new line can follow it.
  if (at > 0 && lines_[at - 1].End == Ending::kNone) lines_[at - 1].End = Ending::kCrLf;
  lines_.insert(lines_.begin() + static_cast<std::ptrdiff_t>(at), NewLine(std::move(content)));
  // Every index behind the new line moves down by one; the owner's section grows by it.
  for (std::size_t i = 0; i < sections_.size(); ++i) {
    Section& section = sections_[i];
    if (section.Header >= at) ++section.Header;
    if (section.End > at || (i == owner && section.End == at)) ++section.End;
    if (!section.Entries) continue;
    for (auto& [name, line] : *section.Entries) {
      if (line >= at) ++line;
    }
  }
}

void IniDocument::WriteText(std::string_view section, std::string_view entry,
                            std::string_view value) {
  std::string line = std::string(entry) + "=" + std::string(value);
  Section* found = FindSection(section);
  if (!found) {
    const std::size_t header = lines_.size();
    InsertLine(header, "[" + std::string(section) + "]", kNoSection);
    firstOf_.emplace(Lower(section), sections_.size());
    // Added after InsertLine, so that the shift there does not move the new section's own numbers.
    sections_.push_back({header, header + 1, std::nullopt});
    found = &sections_.back();
  }
  // This lookup also builds the entry index of a new or untouched section, which the last line of
  // this method relies on.
  if (const auto existing = FindEntry(*found, entry)) {
    // The line keeps its number, so no index changes.
    lines_[*existing] = NewLine(std::move(line));
    return;
  }
  // After the section's last non-blank line, so that blank lines between sections stay.
  std::size_t at = found->End;
  while (at > found->Header + 1 && IsBlank(Content(lines_[at - 1]))) --at;
  const std::size_t owner = static_cast<std::size_t>(found - sections_.data());
  InsertLine(at, std::move(line), owner);
  // Registered after the insert; any earlier, InsertLine would shift this entry one line too far.
  sections_[owner].Entries->try_emplace(Lower(entry), at);
}

void IniDocument::WriteNumber(std::string_view section, std::string_view entry,
                              std::int32_t value) {
  WriteText(section, entry, std::to_string(value));
}

// The view points into text_ or written_. NewLine may reallocate written_, so don't hold a view
// across an edit.
std::string_view IniDocument::Content(const Line& line) const {
  if (line.Written >= 0) return written_[static_cast<std::size_t>(line.Written)];
  return std::string_view(text_).substr(line.Start, line.Size);
}

IniDocument::Line IniDocument::NewLine(std::string content) {
  written_.push_back(std::move(content));
  // Start and Size are unused for a written line. Its string stays in written_ even after a later
  // edit replaces the line.
  return Line{0, 0, Ending::kCrLf, static_cast<std::ptrdiff_t>(written_.size() - 1)};
}

std::string IniDocument::Text() const {
  // Adds up the size first, so that the text is allocated once.
  std::size_t size = 0;
  for (const Line& line : lines_) size += Content(line).size() + EndingText(line.End).size();
  std::string text;
  text.reserve(size);
  for (const Line& line : lines_) text.append(Content(line)).append(EndingText(line.End));
  return text;
}

}  // namespace stripe
