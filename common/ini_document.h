#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace stripe {

// The text of an INI file, read and edited the way Windows private-profile files are:
// lines end at CRLF, LF or a lone CR; "[name]" opens a section; an entry's value is all
// after the first "=" of its line, blanks around name and value ignored; names match
// without regard to letter case, and the first matching section and entry win. Edits
// touch only the lines they must: every other byte of the text stays as it was.
class IniDocument {
 public:
  explicit IniDocument(std::string_view text = {});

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
  struct Line {
    std::string Content;
    std::string Ending;  // "\r\n", "\n", "\r", or empty for a last line without one
  };
  struct SectionRange {
    std::size_t Header;
    std::size_t End;  // one past the section's last line
  };

  std::optional<SectionRange> FindSection(std::string_view section) const;
  std::optional<std::size_t> FindEntry(const SectionRange& range, std::string_view entry) const;
  void InsertLine(std::size_t at, std::string content);

  std::vector<Line> lines_;
};

}  // namespace stripe
