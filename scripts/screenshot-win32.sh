#!/bin/sh
# Draws both Win32 windows as a Windows user sees them, under Wine on a virtual X server, into
# docs/: Wine's own desktop with its taskbar, the window over the fake reader
# (build-windows/bin/window_demo.exe), the tester after a whole track-2 test typed as real
# key input. Each shot is taken once the program says "ready". Both again at 150 %, as most of
# our users' laptops are set (Wine's LogPixels at 144).
set -eu
cd "$(dirname "$0")/.."
prefix=$(pwd)/build-windows/screenshot-prefix
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml="
[ -d "$prefix" ] || { wineboot --init >/dev/null 2>&1 || true; wineserver -w; }
out=$(mktemp)
trap 'rm -f "$out"' EXIT

# shot PROGRAM DESKTOP CROP FILE [DPI]
shot() {
  : >"$out"
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "${5:-96}" /f \
    >/dev/null 2>&1
  wineserver -w
  xvfb-run -a -s "-screen 0 $2x24" sh -c "
    wine explorer /desktop=shell,$2 build-windows/bin/window_demo.exe $1 >'$out' 2>/dev/null &
    for i in \$(seq 600); do grep -q ready '$out' && break; sleep 0.1; done
    grep -q ready '$out' || { echo '$1 did not get ready' >&2; exit 1; }
    import -window root -crop $3 $4
    wineserver -k"
}
shot stripeprog 1024x640 1024x460+0+180 docs/stripeprog-win32.png
shot stripetest 640x420 640x420+0+0 docs/stripetest-win32.png
shot stripeprog 1600x1000 1222x604+277+298 docs/stripeprog-win32-150.png 144
shot stripetest 960x630 960x630+0+0 docs/stripetest-win32-150.png 144
wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 96 /f >/dev/null 2>&1
wineserver -w
echo "docs/stripeprog-win32.png docs/stripetest-win32.png docs/stripeprog-win32-150.png" \
  "docs/stripetest-win32-150.png"
