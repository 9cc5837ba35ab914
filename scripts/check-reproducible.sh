#!/bin/sh
# A second build of this commit, from a clone in another folder and another time zone, must
# give the same packages, byte for byte, as this tree's own build (build/ and build-windows/,
# which make brings up to date first): the .deb, the three Windows programs, the installer
# and the MSI. The clone leaves out the tests and benchmarks, which ship in no package and
# change none of the programs' flags. On a difference, says which file and where its bytes
# first part.
set -eu
cd "$(dirname "$0")/.."
# This tree's packages stand for HEAD only when nothing here differs from it.
if [ -n "$(git status --porcelain --untracked-files=no)" ]; then
  echo "check-reproducible: this tree has changes that HEAD lacks; commit or stash them first" >&2
  exit 1
fi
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
    NODE_PATH=/usr/share/nodejs cmake --preset web >/dev/null
    NODE_PATH=/usr/share/nodejs cmake --build --preset web >/dev/null
    (cd build && cpack >/dev/null)
    cmake --preset windows -DSTRIPE_BUILD_TESTS=OFF >/dev/null
    cmake --build --preset windows >/dev/null
    ./packaging/windows/make-packages.sh build-windows "$version" >/dev/null
  ) >"$folder.log" 2>&1 || { cat "$folder.log" >&2; exit 1; }
}
other_zone=America/Sao_Paulo
[ "$(date +%z)" != "$(TZ=$other_zone date +%z)" ] || other_zone=Asia/Tokyo
TZ=$other_zone build "$scratch/a/deeper/folder/stripe"
echo "check-reproducible: built again in $(($(date +%s) - started)) s"

status=0
for file in "build/package/cartavox-stripe_${version}_amd64.deb" \
  build-windows/stage/stripectl.exe build-windows/stage/stripeprog.exe \
  build-windows/stage/stripetest.exe "build-windows/package/cartavox-stripe-$version-win64.exe" \
  "build-windows/package/cartavox-stripe-$version-x64.msi"; do
  one=$file
  other="$scratch/a/deeper/folder/stripe/$file"
  [ -f "$one" ] && [ -f "$other" ] || { echo "check-reproducible: $file was not made" >&2; status=1; continue; }
  if cmp -s "$one" "$other"; then
    echo "check-reproducible: $(basename "$file") identical ($(sha256sum <"$one" | cut -c1-16))"
  else
    echo "check-reproducible: $(basename "$file") differs: $(cmp "$one" "$other" | sed 's/.*differ: //')" >&2
    status=1
  fi
done
exit $status
