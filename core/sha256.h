#pragma once

#include <string>

// A digest of a file's bytes that anyone can check against theirs (sha256sum, Get-FileHash).
// Declared once, defined by each host with its system's own library (nettle, CNG).
namespace stripe {

// The SHA-256 of `bytes`, in lower-case hexadecimal.
std::string Sha256Hex(const std::string& bytes);

}  // namespace stripe
