#!/bin/sh
# Every text of the command line and the hosts that a user reads goes through the catalog: a
# string of words in cli/ or hosts/ that no Tr, TrPlural or Marked takes fails here, unless
# po/not-user-facing.txt says why it is not for a person to read (a JSON token, a pattern).
# The texts of words are the literals of two words or more; names, keys and formats are not.
set -eu
cd "$(dirname "$0")/.."
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
files=$(ls cli/*.cpp cli/*.h hosts/*.cpp hosts/linux/*.cpp hosts/win32/*.cpp | LC_ALL=C sort)
# shellcheck disable=SC2086
# Every literal is taken, bytes of key tables too: what xgettext says of those is no news.
xgettext --language=C++ --from-code=UTF-8 --extract-all --no-wrap \
  --output="$scratch/all.pot" $files 2>"$scratch/xgettext.log" || {
  cat "$scratch/xgettext.log" >&2
  exit 1
}
./po/extract-texts.sh >"$scratch/marked.pot"
# One text per line: the marked ones (both forms of a plural), then every one with where it is.
awk '/^msgid(_plural)? "/ { sub(/^msgid(_plural)? "/, ""); sub(/"$/, ""); print }' \
  "$scratch/marked.pot" >"$scratch/marked.txt"
awk '/^#: / { where = substr($0, 4) }
     /^msgid "/ { text = $0; sub(/^msgid "/, "", text); sub(/"$/, "", text); print where "\t" text }' \
  "$scratch/all.pot" >"$scratch/all.txt"
grep -v '^#' po/not-user-facing.txt | grep -v '^$' >"$scratch/allowed.txt"
awk -F '\t' 'FILENAME == ARGV[1] || FILENAME == ARGV[2] { known[$0] = 1; next }
             !($2 in known) && $2 ~ /[A-Za-z][A-Za-z]+[^A-Za-z]+[A-Za-z][A-Za-z]+/ && $2 ~ / / {
               print $1 ": \"" $2 "\""; found = 1 }
             END { exit found }' \
  "$scratch/marked.txt" "$scratch/allowed.txt" "$scratch/all.txt" >"$scratch/unmarked.txt" || {
  echo "Texts a user reads that are not in the catalog (mark them with Tr or Marked, or say in" >&2
  echo "po/not-user-facing.txt why they are not for a person):" >&2
  cat "$scratch/unmarked.txt" >&2
  exit 1
}
echo "every text of cli/ and hosts/ in words is marked"
