/*
 * Hashes a whole byte string with nettle's SHA-256 and returns the 32-byte digest as hex text,
 * keeping no state between calls.
 */
#include "core/sha256.h"

#include <nettle/sha2.h>

#include <cstdint>

#include "core/hex_text.h"

namespace stripe {

std::string Sha256Hex(const std::string& bytes) {
  sha256_ctx context;
  sha256_init(&context);
  sha256_update(&context, bytes.size(), reinterpret_cast<const std::uint8_t*>(bytes.data()));
  std::uint8_t digest[SHA256_DIGEST_SIZE];
  sha256_digest(&context, sizeof digest, digest);
  return HexText(digest);
}

}  // namespace stripe
