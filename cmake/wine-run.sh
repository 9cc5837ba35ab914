#!/bin/sh
# Runs a Windows program under Wine for ctest. Its output goes through a file rather than
# straight to ctest: the first window a program opens starts the desktop's explorer.exe,
# which inherits the program's output and outlives it by seconds, and ctest would wait for
# that output to end.
#
# A test program always prints something. Once in a long run Wine fails to start one at all,
# with no word and a failing status; that run is told as such and made once more, so that
# Wine's hiccup is not taken for the test's failure (a test that fails fails twice, with its
# output).
out=$(mktemp)
wine "$@" >"$out" 2>&1
status=$?
if [ "$status" -ne 0 ] && [ ! -s "$out" ]; then
  echo "wine-run: $1 ended with status $status before printing anything; running it again" >&2
  wine "$@" >"$out" 2>&1
  status=$?
fi
cat "$out"
rm -f "$out"
exit $status
