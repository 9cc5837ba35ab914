# Sourced by the layout tier's scripts: starts Xorg with the dummy driver (Xvfb takes a new
# keymap and goes on typing US) on a free display. Needs $here (this folder) and $work (a
# folder of the caller's); sets $xorg, the server's process, and $display, its name (":N").
start_xorg() {
  # Xorg picks a free display and writes its number once it takes clients.
  mkfifo "$work/display"
  Xorg -displayfd 3 -config "$here/xorg-dummy.conf" -noreset -nolisten tcp -keeptty \
    -novtswitch -logfile "$work/Xorg.log" 3>"$work/display" >"$work/Xorg.out" 2>&1 &
  xorg=$!
  read -r number <"$work/display" || { cat "$work/Xorg.out" >&2; exit 1; }
  display=":$number"
}
