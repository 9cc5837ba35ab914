#!/bin/sh
# The tester's memo under the keyboard layouts our users have, on a real X server: Xorg with
# the dummy driver (Xvfb takes a new keymap and goes on typing US). For each layout, both the
# server's keyboard and its XTEST keyboard (whose own map the core keyboard takes on at its
# first synthetic key) are set with setxkbmap; then layout_typing_tests checks that the
# layout took, and types into the tester's window as a US-capped HID keyboard would.
# Usage: tests/layouts/run.sh BUILD_DIR
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
started=$(date +%s)
xorg=
finish() {
  [ -n "$xorg" ] && kill "$xorg" 2>/dev/null && wait "$xorg" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

. "$here/xorg.sh"
. "$here/why_failed.sh"
start_xorg
export DISPLAY="$display"
xtest=$(xinput list --id-only "Virtual core XTEST keyboard")

# Each layout: its setxkbmap arguments, and one key (evdev code) with what the layout puts
# there, for the check that the server really has it.
failed=0
while read -r name probe arguments; do
  setxkbmap $arguments
  setxkbmap -device "$xtest" $arguments
  if STRIPE_LAYOUT="$name" STRIPE_LAYOUT_PROBE="$probe" \
    "$build/bin/layout_typing_tests" >"$work/$name.log" 2>&1; then
    echo "layout $name: PASS"
  else
    echo "layout $name: FAIL"
    why_failed "$work/$name.log" 20
    failed=$((failed + 1))
  fi
done <<'LAYOUTS'
us 40=apostrophe -layout us
us(intl) 40=dead_acute -layout us -variant intl
br 39=ccedilla -layout br
br(nativo) 39=n -layout br -variant nativo
pt 40=masculine -layout pt
de 39=odiaeresis -layout de
fr 39=m -layout fr
us,br 39=semicolon -layout us,br
LAYOUTS
echo "test-layouts: 8 layouts, $failed failed, in $(($(date +%s) - started)) s"
[ "$failed" -eq 0 ]
