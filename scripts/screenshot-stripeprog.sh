#!/bin/sh
# Starts the configurator on a virtual X server and saves what a user would see to
# docs/stripeprog.png. Needs xvfb, xdotool and imagemagick (make screenshots installs them).
set -eu
cd "$(dirname "$0")/.."
exec xvfb-run -a -s "-screen 0 1100x700x24" sh -c '
  ./build/bin/stripeprog &
  app=$!
  window=$(xdotool search --sync --name "^Cartavox$" | head -n 1)
  sleep 1
  import -window root -crop 829x399+180+191 docs/stripeprog.png
  kill $app
'
