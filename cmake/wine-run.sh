#!/bin/sh
# Runs a Windows program under Wine for ctest. Its output goes through a file rather than
# straight to ctest: the first window a program opens starts the desktop's explorer.exe,
# which inherits the program's output and outlives it by seconds, and ctest would wait for
# that output to end.
out=$(mktemp)
wine "$@" >"$out" 2>&1
status=$?
cat "$out"
rm -f "$out"
exit $status
