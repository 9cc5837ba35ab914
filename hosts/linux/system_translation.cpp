#include "core/system_translation.h"

#include <libintl.h>
#include <unistd.h>

#include <clocale>
#include <filesystem>
#include <system_error>

namespace stripe {
namespace {

// The catalogs beside the program as the install lays them out: <prefix>/bin/stripectl and
// <prefix>/share/locale, which a build tree has too (build/bin, build/share/locale).
std::string CatalogFolder() {
  std::error_code error;
  const auto program = std::filesystem::read_symlink("/proc/self/exe", error);
  if (error) return "/usr/share/locale";
  return (program.parent_path().parent_path() / "share" / "locale").string();
}

}  // namespace

void StartTranslation() {
  std::setlocale(LC_ALL, "");
  // Numbers are read and written as files and reports hold them, whatever the locale.
  std::setlocale(LC_NUMERIC, "C");
  bindtextdomain(kTextDomain, CatalogFolder().c_str());
  // Our texts are UTF-8 as the console is, even in a locale of another charset.
  bind_textdomain_codeset(kTextDomain, "UTF-8");
}

std::string Tr(const char* english) {
  return dgettext(kTextDomain, english);
}

std::string TrPlural(const char* one, const char* many, unsigned long count) {
  return dngettext(kTextDomain, one, many, count);
}

}  // namespace stripe
