#!/bin/sh
# Each manual renders as man shows it: no warning from groff, and no request left in the text
# (one glued to the line before, ".RB [ \-\-json ].br", is printed rather than obeyed).
# Usage: render-manuals.sh MANUAL...
set -eu
status=0
for manual in "$@"; do
  warnings=$(groff -k -Tutf8 -man -ww -z "$manual" 2>&1)
  if [ -n "$warnings" ]; then
    echo "render-manuals: $manual: $warnings" >&2
    status=1
  fi
  stray=$(groff -k -Tutf8 -man -P-cbou "$manual" 2>/dev/null |
    grep -nE '(^|[^[:alnum:]])\.(br|sp|TP|PP|SH|SS|B|I|BR|RB|BI|IB|IR|RI)([^[:alnum:]]|$)' || true)
  if [ -n "$stray" ]; then
    echo "render-manuals: $manual shows a request as text:" >&2
    echo "$stray" >&2
    status=1
  fi
done
[ "$status" -eq 0 ] && echo "render-manuals: $# manuals render without a warning"
exit "$status"
