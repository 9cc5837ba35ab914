#!/bin/sh
# The Windows packages from a build folder: the programs installed once into BUILD/stage,
# signed there when a certificate is given (SIGN_PFX, SIGN_PASSWORD_FILE, and
# SIGN_TIMESTAMP_URL for a time stamp), then the NSIS installer (CPack) and the MSI (wixl)
# made from those same files into BUILD/package and signed likewise. The files carry the time
# of SOURCE_DATE_EPOCH, so that one commit makes the same packages.
#
# Usage: packaging/windows/make-packages.sh BUILD VERSION
set -eu
build=$1
version=$2
sign() {
  if [ -n "${SIGN_PFX:-}" ]; then
    ./scripts/sign-windows.sh "$SIGN_PFX" "$SIGN_PASSWORD_FILE" "$@"
  else
    echo "windows: not signed (no SIGN_PFX given):" "$@"
  fi
}
rm -rf "$build/stage" "$build/package"
cmake --install "$build" --prefix "$build/stage" >/dev/null
touch -d "@${SOURCE_DATE_EPOCH:?}" "$build"/stage/*
sign "$build/stage/stripeprog.exe" "$build/stage/stripetest.exe" "$build/stage/stripectl.exe"
(cd "$build" && cpack >/dev/null)
# wixl reads the sources by paths relative to the folder it runs in, the MSI's own.
(cd "$build/packaging/windows" &&
  wixl -a x64 -o "../../package/cartavox-stripe-$version-x64.msi" cartavox-stripe.wxs)
sign "$build/package/cartavox-stripe-$version-win64.exe" \
  "$build/package/cartavox-stripe-$version-x64.msi"
