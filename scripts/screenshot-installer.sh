#!/bin/sh
# Draws the installer's first page as a Brazilian user meets it (Windows in Portuguese), under
# Wine on a virtual X server, into docs/installer-pt_BR.png. The shot is taken once the page's
# texts have been read back from its window.
set -eu
cd "$(dirname "$0")/.."
prefix=$(pwd)/build-windows/screenshot-prefix
export WINEPREFIX="$prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" \
  LANG=pt_BR.UTF-8 LC_ALL=pt_BR.UTF-8
[ -d "$prefix" ] || { wineboot --init >/dev/null 2>&1 || true; wineserver -w; }
installer=$(ls build-windows/package/cartavox-stripe-*-win64.exe)
out=$(mktemp)
trap 'rm -f "$out" "$out.hold"' EXIT
rm -f "$out.hold"
mkfifo "$out.hold"
xvfb-run -a -s "-screen 0 800x600x24" sh -c "
  wine explorer /desktop=shell,800x600 build-windows/bin/window_texts.exe --hold \
    \"\$(winepath -w '$installer')\" <'$out.hold' >'$out' 2>/dev/null &
  exec 3>'$out.hold'
  for i in \$(seq 600); do grep -q 'Bem-vindo' '$out' && break; sleep 0.1; done
  grep -q 'Bem-vindo' '$out' || { echo 'the installer showed no Portuguese page' >&2; exit 1; }
  window=\$(xdotool search --name 'Instalação do Cartavox Stripe' | head -1)
  import -window \"\$window\" docs/installer-pt_BR.png
  echo >&3
  wineserver -k"
echo "docs/installer-pt_BR.png"
