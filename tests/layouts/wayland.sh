#!/bin/sh
# The layout the user types on, on a Wayland session: Debian's weston (its X11 backend, nested
# in an Xorg server with the dummy driver, whose keymap it takes) with Xwayland. For each
# layout, stripectl as a Wayland client (no DISPLAY) and through Xwayland (no WAYLAND_DISPLAY)
# must name the compositor's layout and where it came from, type the card as that layout by
# its name does, and adapt to it without being told which.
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
start_xorg
outer=$display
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
while read -r name probe keymap; do
  failed_here=0
  DISPLAY=$outer setxkbmap -layout "$name"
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
  for client in wayland xwayland; do
    if [ $client = wayland ]; then
      run() { env -u DISPLAY XDG_RUNTIME_DIR="$work/run" WAYLAND_DISPLAY=stripe "$@"; }
      source=compositor
    else
      run() { env -u WAYLAND_DISPLAY XDG_RUNTIME_DIR="$work/run" DISPLAY="$xwayland" "$@"; }
      source="X server"
    fi
    preview=$(run "$stripectl" preview --card "$card" --json || true)
    check "$client: names $keymap" "$(printf '%s\n' "$preview" | grep -q "\"layout\": \"$keymap\"" && echo yes)"
    check "$client: from the $source" \
      "$(printf '%s\n' "$preview" | grep -q "\"layout_source\": \"$source\"" && echo yes)"
    got=$(printf '%s\n' "$preview" | received)
    check "$client: types as $name" "$([ "$got" = "$byName" ] && echo yes)"
    adapted=$(run "$stripectl" adapt --json || true)
    named=$(DISPLAY= WAYLAND_DISPLAY= "$stripectl" adapt --layout "$name" --json || true)
    check "$client: adapts to $keymap" \
      "$([ "$(printf '%s\n' "$adapted" | grep '"key"')" = "$(printf '%s\n' "$named" | grep '"key"')" ] && echo yes)"
  done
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
LAYOUTS
echo "test-layouts (Wayland): 3 layouts, $failed failed, in $(($(date +%s) - started)) s"
[ "$failed" -eq 0 ]
