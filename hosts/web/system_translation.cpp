/*
 * Looks up the core's messages in one Portuguese catalog, parsed at first use and kept until the
 * program ends. If it cannot be parsed, the caller's English comes back.
 */
#include "core/system_translation.h"

#include <optional>

#include "core/message_catalog.h"
#include "core/portuguese.h"

// The page speaks Portuguese, as the windows do, whatever the browser's language.
namespace stripe {
namespace {

const MessageCatalog* Portuguese() {
  static const std::optional<MessageCatalog> catalog =
      MessageCatalog::FromMo(PortugueseCatalogBytes());
  return catalog ? &*catalog : nullptr;
}

}  // namespace

void StartTranslation() {
  Portuguese();
}

std::string Tr(const char* english) {
  const MessageCatalog* catalog = Portuguese();
  return catalog ? catalog->Text(english) : std::string(english);
}

std::string TrPlural(const char* one, const char* many, unsigned long count) {
  if (const MessageCatalog* catalog = Portuguese()) return catalog->Plural(one, many, count);
  // English rules without a catalog: 1 takes `one`, 0 and 2 take `many`.
  return count == 1 ? one : many;
}

}  // namespace stripe
