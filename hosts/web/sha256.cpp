#include "core/sha256.h"

#include <cstdlib>

// The browser's own SHA-256 (Web Crypto), a promise awaited: in web_crypto.js.
extern "C" char* stripe_sha256_hex(const char* bytes, int size);

namespace stripe {

std::string Sha256Hex(const std::string& bytes) {
  char* hex = stripe_sha256_hex(bytes.data(), static_cast<int>(bytes.size()));
  // No digest: said so by its absence, never a made-up one.
  if (!hex) return std::string();
  std::string digest(hex);
  std::free(hex);
  return digest;
}

}  // namespace stripe
