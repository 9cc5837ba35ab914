#!/bin/sh
# The window tests given, at a DPI as Windows set to that scale gives it (120 for 125 %, 144
# for 150 %, 192 for 200 %): Wine's LogPixels, which each process reads as it starts. 96
# again afterwards, whatever happened.
# Usage: at_dpi.sh DPI WIN32_UI_TESTS.EXE GTEST_FILTER
set -eu
dpi=$1
tests=$2
filter=$3
# Once more if Wine refuses the first time (seen once in many runs, too fast to have started
# the registry tool); what it said goes to the test's output if it refuses twice.
set_dpi() {
  for attempt in 1 2; do
    if said=$(wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$1" /f 2>&1); then
      return 0
    fi
  done
  echo "at_dpi.sh: Wine did not take LogPixels $1: $said" >&2
  return 1
}
trap 'set_dpi 96' EXIT
set_dpi "$dpi"
STRIPE_EXPECT_DPI=$dpi wine "$tests" --gtest_filter="$filter"
