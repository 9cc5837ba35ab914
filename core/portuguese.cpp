#include "core/portuguese.h"

#include <cstddef>
#include <optional>

#include "core/message_catalog.h"

extern const unsigned char kPortugueseCatalog[];
extern const std::size_t kPortugueseCatalogSize;

namespace stripe {

std::string PortugueseCatalogBytes() {
  return std::string(reinterpret_cast<const char*>(kPortugueseCatalog), kPortugueseCatalogSize);
}

std::string Portuguese(const char* english) {
  static const std::optional<MessageCatalog> catalog =
      MessageCatalog::FromMo(PortugueseCatalogBytes());
  return catalog ? catalog->Text(english) : std::string(english);
}

}  // namespace stripe
