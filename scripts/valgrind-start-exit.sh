#!/bin/sh
# Starts each program under valgrind's memcheck on a virtual X server, closes it the way a
# user would (the configurator through Arquivo > Sair, the tester through its close box),
# and reports the leaks whose stack reaches the project's own code. Slow: about a minute.
set -eu
cd "$(dirname "$0")/.."
out=${1:-build/valgrind}
mkdir -p "$out"
xvfb-run -a -s "-screen 0 1100x700x24" sh -c "
  valgrind --leak-check=full --show-leak-kinds=definite,indirect --num-callers=40 \
    --log-file=$out/stripeprog.log ./build/bin/stripeprog &
  w=\$(xdotool search --sync --name '^Cartavox\$' | head -n 1); sleep 5
  # Arquivo, then Sair, clicked where the window opens (189, 201).
  xdotool mousemove 218 209 click 1; sleep 3; xdotool mousemove 235 275 click 1; wait
  valgrind --leak-check=full --show-leak-kinds=definite,indirect --num-callers=40 \
    --log-file=$out/stripetest.log ./build/bin/stripetest &
  w=\$(xdotool search --sync --name '^Programa de Teste' | head -n 1); sleep 5
  xdotool windowclose \$w; wait
" 2>/dev/null || true
# A leak is the project's own when the frame that called the allocator is ours; fontconfig
# and glib keep caches that they never free, whoever first asked for them.
status=0
for program in stripeprog stripetest; do
  log=$out/$program.log
  summary=$(grep -E 'definitely lost:' "$log" | sed 's/^==[0-9]*== *//' | tr '\n' ' ')
  own=$(awk '
    /are (definitely|indirectly) lost in loss record/ { record = 1; next }
    record && /^==[0-9]+== +(at|by) / && !/(malloc|calloc|realloc|operator new)/ {
      if ($0 ~ /stripe::|: main \(/) own++
      record = 0
    }' "$log")
  echo "$program: ${summary:-no leak summary}; leak records allocated by our code: ${own:-0}"
  [ "${own:-0}" -eq 0 ] || status=1
done
exit $status
