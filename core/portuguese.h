#pragma once

#include <string>

// The windows' language. They say the product's words in Portuguese whatever the locale, and
// so say the few texts of the system's own they show (a file that holds no settings, a key
// name a file misspells) in Portuguese too, from the catalog the programs carry.
namespace stripe {

// The catalog's Portuguese for `english` (`english` itself where it has none): a Translate.
std::string Portuguese(const char* english);

// The Portuguese catalog the programs carry, as a compiled catalog's bytes.
std::string PortugueseCatalogBytes();

}  // namespace stripe
