#pragma once

#include <string>

// What the command line says in its own words, in the user's language. The product's words
// (the windows' texts, "Programação OK") are the same in every language and are not in it.
namespace stripe {

// The catalog's name: its file is cartavox-stripe.mo.
inline constexpr const char* kTextDomain = "cartavox-stripe";

// Takes the user's language for everything said after it: on Linux the locale's (LC_ALL,
// LC_MESSAGES, LANG, LANGUAGE), and with it the system's own reasons; on Windows the user's
// interface language. Before it, English.
void StartTranslation();

std::string Tr(const char* english);
// `one` or `many` by `count`, as the language counts.
std::string TrPlural(const char* one, const char* many, unsigned long count);

}  // namespace stripe
