#!/bin/sh
# The layout the user types on, on a Wayland session: Debian's weston (its X11 backend, nested
# in an Xorg server with the dummy driver, whose keymap and layout switches it takes) with
# Xwayland. For each layout, stripectl as a Wayland client (no DISPLAY) and through Xwayland
# (no WAYLAND_DISPLAY) must name the compositor's layout and where it came from, type the card
# as that layout by its name does, and adapt to it without being told which. Then the Qt
# programs, natively on the compositor: a plain text box (natively and through Xwayland)
# receives what the preview says, the tester judges the test cards "OK", and the
# configurator's preview opens on the compositor's layout (with "us,br", on the second,
# active, and follows the switch back).
# Usage: tests/layouts/wayland.sh BUILD_DIR
set -eu
build=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
started=$(date +%s)
xorg=
weston=
finish() {
  [ -n "$weston" ] && kill "$weston" 2>/dev/null && wait "$weston" 2>/dev/null
  [ -n "$xorg" ] && kill "$xorg" 2>/dev/null && wait "$xorg" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT
stripectl=$build/bin/stripectl
card=';5555666677778888=2901101?'

. "$here/xorg.sh"
. "$here/why_failed.sh"
start_xorg
outer=$display
xtest=$(DISPLAY=$outer xinput list --id-only "Virtual core XTEST keyboard")
tests=$build/bin/layout_typing_tests
mkdir -m 700 "$work/run"
printf '[core]\nxwayland=true\n' >"$work/weston.ini"

# The lines of a preview's JSON that say what arrives, for comparing two previews.
received() {
  grep '"received"' || true
}

failed=0
check() {  # what, condition
  if [ "$2" = yes ]; then return 0; fi
  echo "  $1" >&2
  failed_here=1
}
# A run of the Qt tests on the compositor, typed on the outer server's keyboard.
qt_tests() {  # platform, display for Qt's X clients, filter, environment...
  platform=$1 qtdisplay=$2 filter=$3
  shift 3
  env "$@" XDG_RUNTIME_DIR="$work/run" WAYLAND_DISPLAY=stripe DISPLAY="$qtdisplay" \
    STRIPE_KEYBOARD_DISPLAY="$outer" STRIPE_QT_PLATFORM="$platform" STRIPE_LAYOUT="$name" \
    "$tests" --gtest_filter="$filter" >"$work/qt.log" 2>&1 && ! grep -q '\[  SKIPPED \]' "$work/qt.log"
}
qt_check() {  # what, platform, display, filter, environment...
  what=$1
  shift
  if ! qt_tests "$@"; then
    check "$what" no
    why_failed "$work/qt.log" 10 >&2
  fi
}
while read -r name probe keymap; do
  failed_here=0
  # The server's keyboard and its XTEST keyboard, which types the cards.
  DISPLAY=$outer setxkbmap -layout "$name"
  DISPLAY=$outer setxkbmap -device "$xtest" -layout "$name"
  # A compositor of its own for each keymap, which it takes from the X server it runs in.
  XDG_RUNTIME_DIR=$work/run DISPLAY=$outer weston --backend=x11-backend.so --socket=stripe \
    --config="$work/weston.ini" --idle-time=0 --log="$work/weston.log" &
  weston=$!
  # Ready once it has written where Xwayland listens (Xwayland itself starts on first use).
  until grep -q 'xserver listening on display' "$work/weston.log" 2>/dev/null; do
    kill -0 "$weston" 2>/dev/null || { cat "$work/weston.log" >&2; exit 1; }
    sleep 0.1
  done
  xwayland=$(sed -n 's/.*xserver listening on display \(:[0-9]*\).*/\1/p' "$work/weston.log")
  # Xwayland starts with the first X client and a keymap of its own, then compiles the
  # compositor's (its rules names stay "us"): a user's has long done so, and the checks wait
  # until this one has too, its key right of L typing what the layout puts there.
  waited=0
  until DISPLAY=$xwayland xkbcomp -xkb "$xwayland" - 2>/dev/null \
    | grep -A2 'key <AC10>' | grep -q "\[ *$probe,"; do
    waited=$((waited + 1))
    [ $waited -le 100 ] || { echo "Xwayland never took the $name keymap" >&2; exit 1; }
    sleep 0.05
  done
  byName=$(DISPLAY= WAYLAND_DISPLAY= "$stripectl" preview --layout "$name" --card "$card" --json \
    | received)
  # Without a window nothing is told which of several layouts is active: the first, said so.
  case $name in
    *,*) firstOf=2 ;;
    *) firstOf=null ;;
  esac
  for client in wayland xwayland; do
    if [ $client = wayland ]; then
      run() { env -u DISPLAY XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$work/run" WAYLAND_DISPLAY=stripe "$@"; }
      source=compositor
    else
      run() { env -u WAYLAND_DISPLAY XDG_SESSION_TYPE=wayland XDG_RUNTIME_DIR="$work/run" DISPLAY="$xwayland" "$@"; }
      source=x_server
    fi
    preview=$(run "$stripectl" preview --card "$card" --json || true)
    check "$client: names $keymap" "$(printf '%s\n' "$preview" | grep -q "\"layout\": \"$keymap\"" && echo yes)"
    check "$client: from the $source, the first of $firstOf layouts" \
      "$(printf '%s\n' "$preview" | grep -qF "\"layout_source\": \"$source\"" &&
        printf '%s\n' "$preview" | grep -qF "\"layouts_first_of\": $firstOf" && echo yes)"
    got=$(printf '%s\n' "$preview" | received)
    check "$client: types as $name" "$([ "$got" = "$byName" ] && echo yes)"
    adapted=$(run "$stripectl" adapt --json || true)
    named=$(DISPLAY= WAYLAND_DISPLAY= "$stripectl" adapt --layout "$name" --json || true)
    check "$client: adapts to $keymap" \
      "$([ "$(printf '%s\n' "$adapted" | grep '"key"')" = "$(printf '%s\n' "$named" | grep '"key"')" ] && echo yes)"
  done
  qt_check "native text box receives what the preview says" wayland "$outer" \
    'LayoutPreviewTest.TheFieldShowsWhatThePreviewSays'
  qt_check "Xwayland text box receives what the preview says" xcb "$xwayland" \
    'LayoutPreviewTest.TheFieldShowsWhatThePreviewSays'
  qt_check "native tester judges the test cards OK" wayland "$outer" \
    'LayoutTypingTest.FourCards*' STRIPE_AS_TESTER=1
  case $name in
    *,*) active="Portuguese (Brazil)" ;;  # the second, locked active by the test
    *) active=$keymap ;;
  esac
  qt_check "native preview opens on $active" wayland "$outer" 'WaylandPreviewTest.*' \
    STRIPE_ACTIVE_LAYOUT="$active"
  kill "$weston"
  wait "$weston" 2>/dev/null || true
  weston=
  rm -f "$work/weston.log"
  if [ $failed_here -eq 0 ]; then
    echo "wayland $name: PASS ($keymap)"
  else
    echo "wayland $name: FAIL"
    failed=$((failed + 1))
  fi
done <<'LAYOUTS'
br ccedilla Portuguese (Brazil)
de odiaeresis German
fr m French
us,br semicolon English (US)
LAYOUTS
echo "test-layouts (Wayland): 4 layouts, $failed failed, in $(($(date +%s) - started)) s"
[ "$failed" -eq 0 ]
