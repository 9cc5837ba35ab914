#include "core/message_catalog.h"

#include <cstdint>

namespace stripe {
namespace {

constexpr std::uint32_t kMagic = 0x950412de;
constexpr std::uint32_t kSwappedMagic = 0xde120495;

}  // namespace

std::optional<MessageCatalog> MessageCatalog::FromMo(const std::string& bytes) {
  if (bytes.size() < 28) return std::nullopt;
  const auto word = [&](std::size_t at, bool swapped) -> std::optional<std::uint32_t> {
    if (at > bytes.size() || bytes.size() - at < 4) return std::nullopt;
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < 4; ++i) {
      const auto byte = static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i]));
      value |= swapped ? byte << (8 * (3 - i)) : byte << (8 * i);
    }
    return value;
  };
  const std::uint32_t magic = *word(0, false);
  if (magic != kMagic && magic != kSwappedMagic) return std::nullopt;
  const bool swapped = magic == kSwappedMagic;
  const auto count = word(8, swapped);
  const auto originals = word(12, swapped);
  const auto translations = word(16, swapped);
  if (!count || !originals || !translations) return std::nullopt;
  // The string at entry i of the table at `table`: its length and offset, within the bytes.
  const auto entry = [&](std::uint32_t table, std::uint32_t i) -> std::optional<std::string> {
    const std::size_t at = std::size_t{table} + std::size_t{i} * 8;
    const auto length = word(at, swapped);
    const auto offset = word(at + 4, swapped);
    if (!length || !offset || *offset > bytes.size() || bytes.size() - *offset < *length) {
      return std::nullopt;
    }
    return bytes.substr(*offset, *length);
  };
  MessageCatalog catalog;
  for (std::uint32_t i = 0; i < *count; ++i) {
    auto english = entry(*originals, i);
    auto translated = entry(*translations, i);
    if (!english || !translated) return std::nullopt;
    if (english->empty()) {
      // The header: how the language counts.
      catalog.pluralAboveOne_ = translated->find("plural=(n > 1)") != std::string::npos;
      continue;
    }
    catalog.texts_.emplace(std::move(*english), std::move(*translated));
  }
  return catalog;
}

std::string MessageCatalog::Text(const char* english) const {
  const auto found = texts_.find(english);
  return found == texts_.end() || found->second.empty() ? std::string(english) : found->second;
}

std::string MessageCatalog::Plural(const char* one, const char* many, unsigned long count) const {
  const bool plural = pluralAboveOne_ ? count > 1 : count != 1;
  const auto found = texts_.find(std::string(one) + '\0' + many);
  if (found == texts_.end()) return plural ? many : one;
  const std::string& forms = found->second;
  const std::size_t split = forms.find('\0');
  if (split == std::string::npos) return forms;
  return plural ? forms.substr(split + 1) : forms.substr(0, split);
}

}  // namespace stripe
