#include "core/sha256.h"

#include <emscripten.h>

#include <cstdlib>

// The browser's own SHA-256 (Web Crypto), a promise awaited; the page is served from a secure
// context (localhost or https), where alone it is given.
EM_ASYNC_JS(char*, stripe_sha256_hex, (const char* bytes, int size), {
  if (!globalThis.crypto || !crypto.subtle) return 0;
  const digest = await crypto.subtle.digest("SHA-256", HEAPU8.slice(bytes, bytes + size));
  const hex = Array.from(new Uint8Array(digest), b = > b.toString(16).padStart(2, "0")).join("");
  return allocateUTF8(hex);
});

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
