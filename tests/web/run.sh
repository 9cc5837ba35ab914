#!/bin/sh
# The configurator's page as the browser loads it: its size printed, then its tests in
# Debian's Chromium, driven by Playwright (tests/web/node_modules, from npm ci), served by the
# build's own stripectl web.
#   tests/web/run.sh BUILD WEB_BUILD    (build, build-web)
set -eu
cd "$(dirname "$0")/../.."
build=$1
pages=$2/web
kib() { echo $((($(wc -c <"$1") + 1023) / 1024)); }
for program in stripeprog stripetest; do
  own=0
  for file in $program.html start.js page.css logo.png logo@2x.png; do
    own=$((own + $(wc -c <"$pages/$file")))
  done
  wasm=$(kib "$pages/$program.wasm")
  js=$(kib "$pages/$program.js")
  own=$(((own + 1023) / 1024))
  echo "page: $program.wasm $wasm KiB, $program.js $js KiB, the page's own files $own KiB:" \
    "$((wasm + js + own)) KiB in all"
done
# The scenario table every kit runs, as the build gives it.
scenarios=$(mktemp)
trap 'rm -f "$scenarios"' EXIT
"$build/bin/window_scenarios_json" >"$scenarios"
SCENARIOS=$scenarios STRIPECTL=$build/bin/stripectl PAGES=$pages node --test \
  tests/web/page_test.js tests/web/tester_test.js tests/web/files_test.js \
  tests/web/scenarios_test.js tests/web/speed_test.js
