#include "core/system_translation.h"

#include <windows.h>

#include <optional>

#include "core/message_catalog.h"
#include "core/portuguese.h"

namespace stripe {
namespace {

// The catalog StartTranslation chose, as gettext keeps the locale's: none, English.
const MessageCatalog* chosen = nullptr;

}  // namespace

void StartTranslation() {
  if (PRIMARYLANGID(GetUserDefaultUILanguage()) != LANG_PORTUGUESE) return;
  static const std::optional<MessageCatalog> portuguese =
      MessageCatalog::FromMo(PortugueseCatalogBytes());
  if (portuguese) chosen = &*portuguese;
}

std::string Tr(const char* english) {
  return chosen ? chosen->Text(english) : std::string(english);
}

std::string TrPlural(const char* one, const char* many, unsigned long count) {
  if (chosen) return chosen->Plural(one, many, count);
  return count == 1 ? one : many;
}

}  // namespace stripe
