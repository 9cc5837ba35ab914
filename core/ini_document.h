#pragma once

#include <cstdint>
#include <map>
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
// must: every other byte of the text stays as it was.
//
// A settings file may carry megabytes of other programs' sections, so the text is never
// split into lines as a whole: one pass finds the section headers, and only the sections
// that are read or written are split and indexed. Edits are kept beside the text and
// spliced in when the text is asked for.
class IniDocument {
 public:
  explicit IniDocument(std::string text = {});

  std::optional<std::string> Find(std::string_view section, std::string_view entry) const;
  std::string ReadText(std::string_view section, std::string_view entry,
                       std::string_view fallback) const;
  std::int32_t ReadNumber(std::string_view section, std::string_view entry,
                          std::int32_t fallback) const;
  bool HasSection(std::string_view section) const;

  // Replaces the entry's line where it stands, or adds the entry at the end of its section,
  // or the section at the end of the text. Written lines end in CRLF.
  void WriteText(std::string_view section, std::string_view entry, std::string_view value);
  void WriteNumber(std::string_view section, std::string_view entry, std::int32_t value);
  // Takes the entry's line out, as Windows does for a write of no value, and every later line
  // of the same name in the section, which would otherwise be read in its place; nothing
  // when there is no such entry.
  void Remove(std::string_view section, std::string_view entry);

  std::string Text() const;

 private:
  // A section header of the text: where its line starts, its name, where the next line
  // starts. Offsets rather than views, so that a moved document keeps them.
  struct Header {
    std::size_t LineStart;
    std::size_t NameStart;
    std::size_t NameSize;
    std::size_t BodyStart;
  };
  // An entry's line: in the text (offsets of its content and of the line after it), or one
  // that a write added to the section (Added >= 0).
  struct EntryLine {
    std::size_t Start = 0;
    std::size_t ContentEnd = 0;
    std::size_t LineEnd = 0;
    std::ptrdiff_t Added = -1;
  };
  // A section that was read or written: its entries indexed, and the lines written into it.
  struct Section {
    std::optional<std::size_t> Header;    // none for a section that a write added
    std::string HeaderLine;               // the added section's "[name]"
    std::optional<std::size_t> InsertAt;  // after the last non-blank line, once needed
    std::vector<std::string> Added;
    std::unordered_map<std::string, EntryLine> Entries;  // lower-cased name to first line
    // Lines of a name that an earlier line of the section already has: never read, but
    // the one read once the earlier is removed.
    std::unordered_map<std::string, std::vector<EntryLine>> Shadowed;
  };
  struct Replacement {
    std::size_t LineEnd;
    std::string Content;
    bool Removed = false;  // the line goes, its line break with it
  };

  void FindHeaders();
  std::string_view NameOf(const Header& header) const;
  std::optional<std::size_t> FindSection(std::string_view section) const;
  std::size_t OpenSection(std::size_t header) const;
  std::size_t BodyEnd(std::size_t header) const;
  std::size_t InsertionPoint(std::size_t header) const;
  std::string_view Content(const Section& section, const EntryLine& line) const;

  std::string text_;
  std::vector<Header> headers_;  // in the order of the text
  // Sections are opened on their first lookup, which a reading const document may make; so
  // a document, even a const one, is read by one thread at a time.
  mutable std::vector<Section> sections_;  // added sections in the order they were added
  mutable std::unordered_map<std::string, std::optional<std::size_t>> opened_;  // lower-cased
  std::map<std::size_t, Replacement> replaced_;  // by the start of the line in the text
};

}  // namespace stripe
