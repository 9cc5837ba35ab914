#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace stripe {

// The text of an INI file, read and edited the way Windows private-profile files are:
// lines end at CRLF, LF or a lone CR; "[name]" opens a section; an entry's value is all
// after the first "=" of its line, blanks around name and value ignored, and one matching
// pair of double or single quotes around it removed; names match without regard to letter
// case, and the first matching section and entry win. Edits touch only the lines they
// must: every other byte of the text stays as it was. The sections are found in one pass
// over the text, so that a large file costs one reading, not one per entry.
class IniDocument {
 public:
  explicit IniDocument(std::string text = {});

  std::optional<std::string> Find(std::string_view section, std::string_view entry) const;
  std::string ReadText(std::string_view section, std::string_view entry,
                       std::string_view fallback) const;
  std::int32_t ReadNumber(std::string_view section, std::string_view entry,
                          std::int32_t fallback) const;

  // Replaces the entry's line where it stands, or adds the entry at the end of its section,
  // or the section at the end of the text. Written lines end in CRLF.
  void WriteText(std::string_view section, std::string_view entry, std::string_view value);
  void WriteNumber(std::string_view section, std::string_view entry, std::int32_t value);

  std::string Text() const;

 private:
  // A line of the text as read, or one that an edit wrote (Written >= 0), with its ending
  // ("\r\n", "\n", "\r", or none for a last line without one). Lines point into the text
  // rather than copying it, so that a large file is not copied line by line.
  enum class Ending : std::uint8_t { kNone, kLf, kCr, kCrLf };
  struct Line {
    std::size_t Start = 0;
    std::size_t Size = 0;
    Ending End = Ending::kNone;
    std::ptrdiff_t Written = -1;  // index into written_
  };

  static std::string_view EndingText(Ending ending);

  std::string_view Content(const Line& line) const;
  Line NewLine(std::string content);
  struct Section {
    std::size_t Header;
    std::size_t End;  // one past the section's last line
    // Lower-cased entry name to its first line; filled on the section's first lookup.
    mutable std::optional<std::unordered_map<std::string, std::size_t>> Entries;
  };

  const Section* FindSection(std::string_view section) const;
  Section* FindSection(std::string_view section);
  std::optional<std::size_t> FindEntry(const Section& section, std::string_view entry) const;
  // Inserts a line before line `at`; it belongs to section `owner` (an index of sections_).
  void InsertLine(std::size_t at, std::string content, std::size_t owner);

  std::string text_;
  std::vector<std::string> written_;
  std::vector<Line> lines_;
  std::vector<Section> sections_;                         // in the order of the text
  std::unordered_map<std::string, std::size_t> firstOf_;  // lower-cased name to sections_
};

}  // namespace stripe
