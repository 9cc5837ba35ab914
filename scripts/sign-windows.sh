#!/bin/sh
# Signs Windows programs and installers in place, Authenticode with SHA-256, with the
# certificate and key of a PKCS#12 file; a time stamp only when SIGN_TIMESTAMP_URL names an
# RFC 3161 server (none is asked otherwise, so that a build signs offline). A file signed
# before is signed afresh, not twice.
#
# Usage: scripts/sign-windows.sh PFX PASSWORD_FILE FILE...
set -eu
pfx=$1
password=$2
shift 2
for file in "$@"; do
  unsigned="$file.unsigned"
  if osslsigncode remove-signature -in "$file" -out "$unsigned" >/dev/null 2>&1; then
    mv "$unsigned" "$file"
  fi
  rm -f "$unsigned"
  osslsigncode sign -pkcs12 "$pfx" -readpass "$password" -h sha256 -n "Cartavox Stripe" \
    ${SIGN_TIMESTAMP_URL:+-ts "$SIGN_TIMESTAMP_URL"} -in "$file" -out "$file.signed" >/dev/null
  mv "$file.signed" "$file"
  echo "signed: $file"
done
