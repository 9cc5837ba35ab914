#!/bin/sh
# stripectl.exe given a settings file in a folder whose name has accents, as a Brazilian
# user's folders have: the path reaches the file whatever the ANSI code page, and comes back
# in the messages as UTF-8, both redirected to a file and on a console (a terminal that Wine
# makes the program's console).
# Usage: stripectl_paths.sh STRIPECTL.EXE WORKED_EXAMPLE.INI EXPECTED_REPORTS.TXT
set -eu
stripectl=$1
example=$2
expected=$3
# printf, not echo: a Windows path's "\t" and "\a" are no escapes.
fail() { printf 'stripectl_paths: %s\n' "$*" >&2; exit 1; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
folder="$work/Leitor Magnético/Configuração"
mkdir -p "$folder"
cp "$example" "$folder/tarjex.ini"
windows_folder=$(winepath -w "$folder")

# The file is found and read: the same nine reports as from any folder.
wine "$stripectl" reports "$windows_folder\\tarjex.ini" >"$work/out" 2>"$work/err" ||
  fail "reports in $windows_folder failed: $(cat "$work/err")"
tr -d '\r' <"$work/out" | cmp -s - "$expected" || fail "reports in $windows_folder: $(cat "$work/out")"

# A missing file is named exactly as Windows shows its path, in UTF-8.
missing="stripectl: Arquivo: $windows_folder\\ausente.ini não encontrado."
status=0
wine "$stripectl" reports "$windows_folder\\ausente.ini" >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "a missing file gave exit $status"
[ "$(tr -d '\r' <"$work/err")" = "$missing" ] ||
  fail "redirected, the message reads: $(cat "$work/err"), not: $missing"

# On a console, wide enough for the line; the console's own cursor and erase sequences
# around the text are left out.
status=0
script -qec "stty cols 500; wine '$stripectl' reports '$windows_folder\\ausente.ini'" /dev/null \
  >"$work/console" || status=$?
[ "$status" -eq 1 ] || fail "a missing file on a console gave exit $status"
tr -d '\r' <"$work/console" | sed 's/\x1b\[[0-9;?]*[A-Za-z]//g' | grep -qxF "$missing" ||
  fail "on a console, the message reads: $(cat "$work/console"), not: $missing"
# stripectl's own words follow the user's interface language, which Wine takes from the
# locale: Portuguese in pt_BR, English elsewhere.
case "${LC_ALL:-${LANG:-}}" in
  pt_BR*) said="não é um tamanho de relatório" ;;
  *) said="is no report length" ;;
esac
status=0
wine "$stripectl" reports "$windows_folder\\tarjex.ini" --length 2 >"$work/out" 2>"$work/err" ||
  status=$?
[ "$status" -eq 2 ] || fail "a short --length gave exit $status"
grep -qF "$said" "$work/err" || fail "in ${LC_ALL:-${LANG:-C}}, a short --length reads: $(cat "$work/err")"
printf 'stripectl_paths: reports and messages in %s\n' "$windows_folder"
