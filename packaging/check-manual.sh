#!/bin/sh
# stripectl(1) and stripectl --help describe the same commands and options: each command of
# the help has a section of the manual (.SS), each option of a command's help is an entry of
# that section (.TP), and the other way round.
# Usage: check-manual.sh STRIPECTL MANUAL
set -eu
stripectl=$1
manual=$2
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export LC_ALL=C LANGUAGE=

# The help's commands: the lines under "Commands:".
"$stripectl" --help | awk '/^Commands:/ { on = 1; next } on && /^  [a-z]/ { print $1 }' |
  sort >"$scratch/help-commands"
sed -n 's/^\.SS \([a-z]*\)$/\1/p' "$manual" | sort >"$scratch/manual-commands"
diff -u --label 'stripectl --help' --label "$manual" "$scratch/help-commands" \
  "$scratch/manual-commands" || { echo "check-manual: the commands differ" >&2; exit 1; }

status=0
while read -r command; do
  # A command's options, as its help lists them (its --help is every command's).
  "$stripectl" "$command" --help |
    sed -n 's/^  \(-h,\)\{0,1\}\(--[a-z-]*\).*/\2/p' | grep -vx -- '--help' | sort -u \
    >"$scratch/help-options"
  # The options its section enters: the line after each .TP, up to the next section.
  awk -v command="$command" '
    /^\.S[SH] / { on = ($0 == ".SS " command); next }
    on && /^\.TP$/ { getline; if ($1 ~ /^\.B/) { gsub(/\\-/, "-", $2); print $2 } }
  ' "$manual" | sort -u >"$scratch/manual-options"
  diff -u --label "stripectl $command --help" --label "$manual, $command" \
    "$scratch/help-options" "$scratch/manual-options" || {
    echo "check-manual: the options of $command differ" >&2
    status=1
  }
done <"$scratch/help-commands"
grep -q -- '\\-\\-version' "$manual" || { echo "check-manual: --version is not in $manual" >&2; status=1; }
[ "$status" -eq 0 ] && echo "check-manual: $(wc -l <"$scratch/help-commands") commands, as the help lists them"
exit "$status"
