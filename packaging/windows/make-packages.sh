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
# wixl reads the sources by paths relative to the folder it runs in, the MSI's own. It stamps
# the MSI with the time it runs and a random package code, whatever it is told: both run at
# the commit's time (faketime), and the package code that follows from the version is set
# afterwards, with the template naming the product's language (Brazilian Portuguese).
msi="cartavox-stripe-$version-x64.msi"
wxs=cartavox-stripe.wxs
package_code=$(sed -n 's/.*<Package Id="\([^"]*\)".*/\1/p' "$build/packaging/windows/$wxs")
language=$(sed -n 's/.*Language="\([0-9]*\)".*/\1/p' "$build/packaging/windows/$wxs" | head -1)
at_commit_time() {
  TZ=UTC faketime -f "$(TZ=UTC date -d "@$SOURCE_DATE_EPOCH" '+%Y-%m-%d %H:%M:%S')" "$@"
}
(
  cd "$build/packaging/windows"
  at_commit_time wixl -a x64 -o "../../package/$msi" "$wxs"
  at_commit_time msibuild "../../package/$msi" -s "Cartavox Stripe $version" Cartavox \
    "x64;$language" "{$package_code}"
  # SITESETTINGS, when IT gives it, copied to the site folder as site.ini: a MoveFile row
  # (Options 0: copy) whose source folder is the property itself, the whole path, and the
  # standard action that reads the table.
  at_commit_time msibuild "../../package/$msi" \
    -q 'CREATE TABLE `MoveFile` (`FileKey` CHAR(72) NOT NULL, `Component_` CHAR(72) NOT NULL, `SourceName` CHAR(255) LOCALIZABLE, `DestName` CHAR(255) LOCALIZABLE, `SourceFolder` CHAR(72), `DestFolder` CHAR(72) NOT NULL, `Options` SHORT NOT NULL PRIMARY KEY `FileKey`)' \
    -q "INSERT INTO \`MoveFile\` (\`FileKey\`, \`Component_\`, \`DestName\`, \`SourceFolder\`, \`DestFolder\`, \`Options\`) VALUES ('site_settings', 'stripectl_exe', 'site.ini', 'SITESETTINGS', 'SITEDIR', 0)" \
    -q "INSERT INTO \`InstallExecuteSequence\` (\`Action\`, \`Condition\`, \`Sequence\`) VALUES ('MoveFiles', 'SITESETTINGS', 3800)"
  secure=$(msiinfo export "../../package/$msi" Property |
    awk -F '\t' '$1 == "SecureCustomProperties" { sub(/\r$/, "", $2); print $2 }')
  at_commit_time msibuild "../../package/$msi" \
    -q "UPDATE \`Property\` SET \`Value\` = '${secure:+$secure;}SITESETTINGS' WHERE \`Property\` = 'SecureCustomProperties'"
)
sign "$build/package/cartavox-stripe-$version-win64.exe" \
  "$build/package/cartavox-stripe-$version-x64.msi"
