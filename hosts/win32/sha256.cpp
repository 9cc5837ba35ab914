#include "core/sha256.h"

#include <windows.h>

#include <bcrypt.h>

#include <cstdint>

#include "core/hex_text.h"

namespace stripe {

// CNG's one-call hash (Windows 10 and later).
std::string Sha256Hex(const std::string& bytes) {
  BCRYPT_ALG_HANDLE algorithm = nullptr;
  if (BCryptOpenAlgorithmProvider(&algorithm, BCRYPT_SHA256_ALGORITHM, nullptr, 0) < 0) {
    return std::string();  // no digest: said so by its absence, never a made-up one
  }
  std::uint8_t digest[32];
  const NTSTATUS status =
      BCryptHash(algorithm, nullptr, 0, reinterpret_cast<PUCHAR>(const_cast<char*>(bytes.data())),
                 static_cast<ULONG>(bytes.size()), digest, sizeof digest);
  BCryptCloseAlgorithmProvider(algorithm, 0);
  if (status < 0) return std::string();
  return HexText(digest);
}

}  // namespace stripe
