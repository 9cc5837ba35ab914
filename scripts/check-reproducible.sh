#!/bin/sh
# Two builds of this commit, from two clones in two different folders, one after the other
# and in two time zones, must give byte-identical packages: the .deb, the three Windows
# programs, the installer and the MSI. Tests and benchmarks are left out of both builds: they
# ship in no package. On a difference, says which file and where its bytes first part.
set -eu
cd "$(dirname "$0")/.."
version=$(sed -n 's/^project(cartavox-stripe VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)
SOURCE_DATE_EPOCH=${SOURCE_DATE_EPOCH:-$(git log -1 --format=%ct)}
export SOURCE_DATE_EPOCH
scratch=$(mktemp -d "${TMPDIR:-/tmp}/stripe-reproducible.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
started=$(date +%s)

build() {
  folder=$1
  git clone -q . "$folder"
  (
    cd "$folder"
    cmake --preset default -DSTRIPE_BUILD_TESTS=OFF -DSTRIPE_BUILD_BENCH=OFF >/dev/null
    cmake --build --preset default >/dev/null
    (cd build && cpack >/dev/null)
    cmake --preset windows -DSTRIPE_BUILD_TESTS=OFF >/dev/null
    cmake --build --preset windows >/dev/null
    ./packaging/windows/make-packages.sh build-windows "$version" >/dev/null
  ) >"$folder.log" 2>&1 || { cat "$folder.log" >&2; exit 1; }
}
TZ=UTC build "$scratch/first/cartavox-stripe"
TZ=America/Sao_Paulo build "$scratch/second/a/deeper/folder/stripe"
echo "check-reproducible: built twice in $(($(date +%s) - started)) s"

status=0
for file in "build/package/cartavox-stripe_${version}_amd64.deb" \
  build-windows/stage/stripectl.exe build-windows/stage/stripeprog.exe \
  build-windows/stage/stripetest.exe "build-windows/package/cartavox-stripe-$version-win64.exe" \
  "build-windows/package/cartavox-stripe-$version-x64.msi"; do
  one="$scratch/first/cartavox-stripe/$file"
  other="$scratch/second/a/deeper/folder/stripe/$file"
  [ -f "$one" ] && [ -f "$other" ] || { echo "check-reproducible: $file was not made" >&2; status=1; continue; }
  if cmp -s "$one" "$other"; then
    echo "check-reproducible: $(basename "$file") identical ($(sha256sum <"$one" | cut -c1-16))"
  else
    echo "check-reproducible: $(basename "$file") differs: $(cmp "$one" "$other" | sed 's/.*differ: //')" >&2
    status=1
  fi
done
exit $status
