#!/bin/sh
# make windows with a certificate: a throwaway self-signed code-signing certificate, made
# here, signs the three programs, the installer and the MSI, and each signature verifies against it
# (on a user's machine that root is untrusted, as a self-signed one must be). Without a
# certificate, nothing is signed.
set -eu
cd "$(dirname "$0")/../.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
head -c 24 /dev/urandom | od -An -tx1 | tr -d ' \n' >"$scratch/password"
openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj "/CN=Cartavox Stripe throwaway signer" \
  -addext "extendedKeyUsage=codeSigning" -keyout "$scratch/key.pem" -out "$scratch/cert.pem" \
  2>/dev/null
openssl pkcs12 -export -inkey "$scratch/key.pem" -in "$scratch/cert.pem" \
  -passout "file:$scratch/password" -out "$scratch/signer.pfx"

make --no-print-directory windows SIGN_PFX="$scratch/signer.pfx" \
  SIGN_PASSWORD_FILE="$scratch/password" >"$scratch/make.log" 2>&1 ||
  { cat "$scratch/make.log" >&2; exit 1; }
# What the MSI installs, as it installs it: the signed programs, not copies made before.
msiextract -C "$scratch/msi" build-windows/package/*.msi >/dev/null
status=0
for file in build-windows/stage/stripeprog.exe build-windows/stage/stripetest.exe \
  build-windows/stage/stripectl.exe "$scratch/msi/Cartavox Stripe/stripeprog.exe" \
  build-windows/package/*.exe build-windows/package/*.msi; do
  if osslsigncode verify -CAfile "$scratch/cert.pem" -in "$file" >"$scratch/verify" 2>&1 &&
    grep -q '^Signature verification: ok' "$scratch/verify" &&
    grep -q 'Message digest algorithm *: SHA256' "$scratch/verify"; then
    echo "check-signing: $file signed (SHA-256) and verified"
  else
    echo "check-signing: $file is not signed as it should be:" >&2
    cat "$scratch/verify" >&2
    status=1
  fi
done
exit $status
