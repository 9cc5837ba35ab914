# Sourced by the layout tier's scripts: what a failed run of layout_typing_tests said, for the
# tier's own output. Its failed checks when it got that far; else the end of what it printed
# (a program that never started its tests, such as Qt without the platform asked for, says
# why only there).
why_failed() {  # log, most lines
  lines=$(grep -E 'Failure|Which is|Expected|FAILED  \]|SKIPPED \]|nothing came' "$1" | head -n "$2")
  [ -n "$lines" ] || lines=$(grep -v '^[[:space:]]*$' "$1" | tail -n 4)
  printf '%s\n' "$lines" | sed 's/^/    /'
}
