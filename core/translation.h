#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace stripe {

// A text in the program's own words, English as written, put into the user's language by
// whoever shows it: the system's catalog where a person reads it (Tr), as written where a
// record keeps it (AsWritten). Where a text is made, it is marked with the translation it is
// given, for the catalog's extraction to find.
using Translate = std::string (*)(const char* english);
// A constant's English, marked for the catalog where it is defined and translated where shown.
constexpr const char* Marked(const char* english) {
  return english;
}
std::string AsWritten(const char* english);

// `pattern` with {1}, {2}, … replaced by the values in that order, so that a translation can
// put them where its language wants them.
std::string Fill(std::string_view pattern, std::initializer_list<std::string_view> values);

}  // namespace stripe
