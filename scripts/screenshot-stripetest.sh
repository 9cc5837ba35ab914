#!/bin/sh
# Runs a whole track-2 test in the tester on a virtual X server and saves the window to
# docs/stripetest.png. The reader is a fake hidraw entry (scripts/fake-reader-tree.sh) in a
# private mount namespace, so this needs root. The swipes are typed as the reader types
# them, by physical key: X keycodes 47 (";"), 11 ("2"), Shift+61 ("?") and 36 (Enter).
set -eu
cd "$(dirname "$0")/.."
vendor=$(sed -n 's/^READER_VENDOR_ID:STRING=//p' build/CMakeCache.txt)
tree=$(mktemp -d)
trap 'rm -rf "$tree" /dev/shm/stripe-demo-reader' EXIT
./scripts/fake-reader-tree.sh "$tree" "$vendor"
unshare -m sh -c "mount --bind '$tree' /sys/class/hidraw && exec xvfb-run -a -s '-screen 0 800x600x24' sh -c '
  ./build/bin/stripetest &
  app=\$!
  window=\$(xdotool search --sync --name \"^Programa de Teste\" | head -n 1)
  sleep 1
  xdotool windowactivate --sync \$window 2>/dev/null || true
  xdotool mousemove --window \$window 196 295 click 1
  sleep 2
  for card in 1 2 3 4; do
    xdotool key 47 \$(for i in \$(seq 27); do printf \"11 \"; done) shift+61 36
  done
  sleep 1
  import -window root -crop 525x345+137+127 docs/stripetest.png
  kill \$app
'"
echo "reports sent to the fake reader: $(od -An -tx1 -v -w8 /dev/shm/stripe-demo-reader | wc -l)"
