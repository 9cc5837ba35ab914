#!/bin/sh
# Builds the .deb and checks what it installs: the files of `cmake --install` into a scratch
# root and the files inside the .deb must both be exactly packaging/installed-files.txt, the
# menu entries and the software centres' metainfo must validate, stripectl's bash, fish and
# zsh completions must complete, its manual must describe what its help lists, and lintian
# must find no error.
set -eu
cd "$(dirname "$0")/.."
build=build
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

list() { (cd "$1" && find . \( -type f -o -type l \) | sort); }

DESTDIR="$scratch/install" cmake --install "$build" --prefix /usr >/dev/null
list "$scratch/install" >"$scratch/installed.txt"
diff -u packaging/installed-files.txt "$scratch/installed.txt"

deb=$(ls "$build"/package/*.deb)
dpkg-deb -x "$deb" "$scratch/deb"
list "$scratch/deb" >"$scratch/deb.txt"
diff -u packaging/installed-files.txt "$scratch/deb.txt"

desktop-file-validate "$scratch"/deb/usr/share/applications/*.desktop
# A program has one name in every menu: the Linux entry's, in each language, is the Windows
# Start menu's shortcut.
for entry in "$scratch"/deb/usr/share/applications/*.desktop; do
  grep '^Name' "$entry" | cut -d= -f2- | sort -u | while read -r name; do
    grep -qF "\"$name\"" packaging/windows/CMakeLists.txt || {
      echo "$entry: \"$name\" is not a Start-menu shortcut's name" >&2
      exit 1
    }
  done
done
# Offline: the screenshots' and help's addresses are the product site's, not fetched here.
appstreamcli validate --no-net "$scratch"/deb/usr/share/metainfo/*.metainfo.xml
./packaging/check-completion.sh "$scratch/deb/usr/share/bash-completion/completions/stripectl" \
  "$scratch/deb/usr/share/fish/vendor_completions.d/stripectl.fish" \
  "$scratch/deb/usr/share/zsh/vendor-completions/_stripectl"
# The manual the package installs describes what its stripectl's help lists.
gzip -dc "$scratch/deb/usr/share/man/man1/stripectl.1.gz" >"$scratch/stripectl.1"
./packaging/check-manual.sh "$scratch/deb/usr/bin/stripectl" "$scratch/stripectl.1"
# The manuals it installs render as man shows them.
for manual in "$scratch"/deb/usr/share/man/man1/*.1.gz; do
  gzip -dc "$manual" >"$scratch/$(basename "$manual" .gz)"
done
./packaging/render-manuals.sh "$scratch"/*.1
# The unit that programs readers on plug: valid as systemd reads it, and as exposed as
# systemd-analyze security scores it (printed; it fails above its "medium").
unit=cartavox-stripe-sync@hidraw0.service
# The package's root has no system's targets to start it from: said, and nothing else may be.
verified=$(systemd-analyze verify --man=no --root="$scratch/deb" \
  "$scratch/deb/usr/lib/systemd/system/cartavox-stripe-sync@.service" 2>&1 |
  grep -v 'Unit sysinit.target not found' || true)
[ -z "$verified" ] || { echo "$verified" >&2; exit 1; }
exposure=$(systemd-analyze security --offline=yes --root="$scratch/deb" \
  "$scratch/deb/usr/lib/systemd/system/$unit" 2>/dev/null | sed -n 's/.*Overall exposure level for [^:]*: \([0-9.]*\).*/\1/p')
echo "$unit: systemd-analyze security exposure ${exposure:-unknown}"
[ -n "$exposure" ] && awk -v e="$exposure" 'BEGIN { exit !(e <= 4.9) }' || {
  echo "$unit: exposure ${exposure:-unknown}, more than a hardened unit's" >&2
  exit 1
}
status=0
lintian --fail-on error "$deb" >"$scratch/lintian.txt" 2>&1 || status=$?
grep -v 'running with root privileges' "$scratch/lintian.txt" || true
[ "$status" -eq 0 ]
echo "$deb: $(wc -l <packaging/installed-files.txt) files as listed, lintian without errors"
