#pragma once

#include <optional>
#include <string>
#include <unordered_map>

namespace stripe {

// A compiled gettext catalog (a .mo file's bytes) looked up where the system has no gettext.
class MessageCatalog {
 public:
  // Nothing from bytes that are not a whole catalog.
  static std::optional<MessageCatalog> FromMo(const std::string& bytes);

  // The translation of `english`; `english` itself where the catalog has none.
  std::string Text(const char* english) const;
  std::string Plural(const char* one, const char* many, unsigned long count) const;

 private:
  std::unordered_map<std::string, std::string> texts_;  // msgid (one\0many) -> msgstr
  bool pluralAboveOne_ = false;                         // "plural=(n > 1)", as pt_BR and fr count
};

}  // namespace stripe
