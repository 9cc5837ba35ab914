#!/bin/sh
# The catalogs hold exactly the texts the sources mark, each translated: a text added to the
# code and not to po/<language>.po fails here, and so does a translation left behind.
set -eu
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
./po/extract-texts.sh >"$scratch/texts.pot"
for po in po/*.po; do
  # Every marked text is in the catalog...
  msgcmp "$po" "$scratch/texts.pot"
  # ...and the catalog has no text the sources no longer mark.
  msgcmp --use-untranslated "$scratch/texts.pot" "$po"
  statistics=$(msgfmt --check --statistics -o /dev/null "$po" 2>&1)
  case "$statistics" in
    *untranslated* | *fuzzy*) echo "$po: $statistics" >&2; exit 1 ;;
  esac
  echo "$po: $statistics"
done
