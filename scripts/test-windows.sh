#!/bin/sh
# The Windows tests under Wine in Wine's own locale and in Brazilian Portuguese (ANSI code
# page 1252, OEM 850, as most users' Windows is), and the installers' check, side by side:
# each in a Wine prefix inside the build folder and on a virtual display of its own, so that
# none waits on another's server. Each one's output follows once all are done; the exit
# status is a failure when one of them failed, and says which.
set -u
cd "$(dirname "$0")/.."
logs=$(mktemp -d)
trap 'rm -rf "$logs"' EXIT

# Runs the command in the prefix given, on the display given, with one wine server kept up
# for the whole run, started before the prefix's own services so that they never hold a
# test's output open. The display has no window manager: Wine is told not to leave its
# windows to one, or it waits two seconds for a manager to withdraw each window it closes.
in_wine() {
  prefix=$(pwd)/$1
  display=$2
  shift 2
  mkdir -p "$prefix"
  xvfb-run -n "$display" -s '-screen 0 2560x1600x24' sh -c '
    export WINEPREFIX="$1" WINEDEBUG=-all
    shift
    wineserver -k 2>/dev/null || true
    wineserver -w
    wineserver -p
    wineboot --init >/dev/null 2>&1 || true
    wine reg add "HKCU\\Software\\Wine\\X11 Driver" /v Managed /d N /f >/dev/null 2>&1
    status=0
    "$@" || status=$?
    wineserver -k || true
    exit $status' sh "$prefix" "$@"
}

# Wine's own locale is asked for in UTF-8 whatever the caller's is: Wine names the prefix's
# files in the Unix locale's charset, and in plain C it cannot make the accented folders the
# tests install into.
in_wine build-windows/wineprefix 141 env LANG=C.UTF-8 LC_ALL=C.UTF-8 \
  ctest --preset windows >"$logs/own" 2>&1 &
own=$!
in_wine build-windows/wineprefix-pt_BR 142 env STRIPE_EXPECT_CODE_PAGES=1252/850 \
  LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8 ctest --preset windows-pt_BR >"$logs/pt_BR" 2>&1 &
portuguese=$!
LANG=C.UTF-8 LC_ALL=C.UTF-8 xvfb-run -n 143 ./packaging/windows/check-installer.sh \
  >"$logs/installers" 2>&1 &
installers=$!

failed=
for run in "own:$own:the tests in Wine's own locale" \
  "pt_BR:$portuguese:the tests in Brazilian Portuguese" \
  "installers:$installers:the installers' check"; do
  log=${run%%:*}
  rest=${run#*:}
  pid=${rest%%:*}
  what=${rest#*:}
  wait "$pid" || failed="$failed, $what"
  cat "$logs/$log"
done
if [ -n "$failed" ]; then
  echo "test-windows: failed:${failed#,}" >&2
  exit 1
fi
echo "test-windows: the tests in both locales and the installers' check passed"
