#!/bin/sh
# Runs commands at once, each one's output kept apart and shown whole once all are done, in
# the order given; fails, saying which, when one of them failed. For tiers that each keep to
# a core or two of a machine that has more: `side-by-side.sh "WHAT" COMMAND ... -- "WHAT"
# COMMAND ...`, where WHAT names the command in the failure.
set -u
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

count=0
pids=
start() {
  count=$((count + 1))
  printf '%s\n' "$1" >"$logs/$count.what"
  shift
  "$@" >"$logs/$count.log" 2>&1 &
  pids="$pids $!"
}

# Each command's words up to "--", its name first.
while [ $# -gt 0 ]; do
  what=$1
  shift
  words=
  n=0
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do
    n=$((n + 1))
    eval "word_$n=\$1"
    words="$words \"\$word_$n\""
    shift
  done
  [ $# -gt 0 ] && shift
  eval "start \"\$what\" $words"
done

failed=
i=0
for pid in $pids; do
  i=$((i + 1))
  status=0
  wait "$pid" || status=$?
  cat "$logs/$i.log"
  [ "$status" -eq 0 ] || failed="$failed, $(cat "$logs/$i.what") (exit $status)"
done
if [ -n "$failed" ]; then
  echo "side by side: failed: ${failed#, }" >&2
  exit 1
fi
