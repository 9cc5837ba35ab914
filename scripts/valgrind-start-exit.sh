#!/bin/sh
# Starts each program under valgrind's memcheck on a virtual X server, closes it the way a
# user would (the configurator through Arquivo > Sair, the tester through its close box),
# and fails when a leak remains that scripts/valgrind.supp does not put down to a library's
# lifelong caches. Slow: about a minute.
set -eu
cd "$(dirname "$0")/.."
out=${1:-build/valgrind}
mkdir -p "$out"
memcheck="valgrind --leak-check=full --show-leak-kinds=definite,indirect \
  --errors-for-leak-kinds=definite,indirect --error-exitcode=99 --num-callers=40 \
  --suppressions=scripts/valgrind.supp"
xvfb-run -a -s "-screen 0 1100x700x24" sh -c "
  status=0
  $memcheck --log-file=$out/stripeprog.log ./build/bin/stripeprog &
  program=\$!
  xdotool search --sync --name '^Cartavox\$' >/dev/null; sleep 5
  # Arquivo, then Sair, clicked where the window opens (189, 201).
  xdotool mousemove 218 209 click 1; sleep 3; xdotool mousemove 235 275 click 1
  wait \$program || status=\$?
  $memcheck --log-file=$out/stripetest.log ./build/bin/stripetest &
  program=\$!
  w=\$(xdotool search --sync --name '^Programa de Teste' | head -n 1); sleep 5
  xdotool windowclose \$w
  wait \$program || status=\$?
  exit \$status
"
status=$?
for program in stripeprog stripetest; do
  echo "$program: $(grep -E 'definitely lost:' "$out/$program.log" | sed 's/^==[0-9]*== *//')"
done
exit $status
