#!/bin/sh
# Starts each program under valgrind's memcheck on a virtual X server, closes it (the
# configurator through Arquivo > Sair; the tester, which has no menu and no window manager
# to close it here, by SIGTERM after its window is gone), and fails when valgrind reports
# an error or a leak that scripts/valgrind.supp does not put down to a library's lifelong
# caches. Slow: about two minutes.
set -eu
cd "$(dirname "$0")/.."
out=${1:-build/valgrind}
mkdir -p "$out"
rm -f "$out"/*.log
memcheck="valgrind --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect --num-callers=40 \
  --suppressions=scripts/valgrind.supp"
xvfb-run -a -s "-screen 0 1100x700x24" sh -c "
  $memcheck --log-file=$out/stripeprog.log ./build/bin/stripeprog &
  program=\$!
  xdotool search --sync --name '^Cartavox\$' >/dev/null; sleep 5
  # Arquivo, then Sair, clicked where the window opens (189, 201).
  xdotool mousemove 218 209 click 1; sleep 3; xdotool mousemove 235 275 click 1
  wait \$program || true
  $memcheck --log-file=$out/stripetest.log ./build/bin/stripetest &
  program=\$!
  w=\$(xdotool search --sync --name '^Programa de Teste' | head -n 1); sleep 5
  xdotool windowclose \$w; sleep 3; kill \$program 2>/dev/null || true
  wait \$program || true
"
# Every process valgrind watched must end with no error: leaks count as errors here.
status=0
for program in stripeprog stripetest; do
  log=$out/$program.log
  summaries=$(grep -E 'ERROR SUMMARY' "$log" || true)
  if [ -z "$summaries" ] || echo "$summaries" | grep -qv ' 0 errors'; then status=1; fi
  echo "$program: $(grep -E 'definitely lost:' "$log" | head -n 1 | sed 's/^==[0-9]*== *//');" \
    "$(echo "$summaries" | head -n 1 | sed 's/^==[0-9]*== *//')"
done
exit $status
