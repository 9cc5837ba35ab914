# The kernel tier's cases, run by the guest's init with one reader plugged in on port 0:
# its keyboard at /dev/hidg0, its programming interface at /dev/hidg1. Each case says PASS
# or FAIL with what it saw; the reader is plugged in again as it was after a case that
# unplugs it.

# The worked example's nine reports as the device receives them: the host strips the
# report ID.
sed 's/^00 //' /cases/worked_example_reports.txt >/tmp/expected

# The reader's keyboard event node, through sysfs from its keyboard interface.
keyboard_event() {
  for hidraw in /sys/class/hidraw/hidraw*; do
    for event in "$hidraw"/device/input/input*/event*; do
      [ -e "$event" ] && { echo "/dev/input/${event##*/}"; return; }
    done
  done
}

# Reads stripectl's lines (from descriptor 3) into /tmp/all until one matches one of the
# patterns; false when its output ended first.
until_line() {
  while IFS= read -r line <&3; do
    echo "$line" >>/tmp/all
    for pattern in "$@"; do
      case "$line" in $pattern) return 0 ;; esac
    done
  done
  return 1
}

# Runs `stripectl test $1` (as the user $4, if given) with its output through a FIFO; once it
# asks for the card, runs `$3` (a command), then swipes the card `$2` until four cards got a
# verdict. The reader
# types as fast as the host takes it; when this machine falls behind, the kernel drops keys,
# stripectl asks for the card again and it is swiped again (at most ten swipes in all).
# Leaves the exit code in $code, the verdict lines in /tmp/out, everything in /tmp/all.
run_test() {
  rm -f /tmp/fifo /tmp/all
  mkfifo /tmp/fifo
  reader_device record /dev/hidg1 9 >/dev/null &
  recorder=$!
  if [ -n "${4:-}" ]; then
    su -s /bin/sh "$4" -c "stripectl test $1" >/tmp/fifo 2>&1 &
  else
    stripectl test "$1" >/tmp/fifo 2>&1 &
  fi
  tester=$!
  exec 3</tmp/fifo
  if until_line 'Passe o Cartão...'; then
    eval "$3"
    cards=0
    swipes=0
    while [ $cards -lt 4 ] && [ $swipes -lt 10 ]; do
      swipes=$((swipes + 1))
      reader_device type /dev/hidg0 "$2" 300
      until_line OK FALHOU '*keystrokes were lost*' || break
      case "$line" in OK | FALHOU) cards=$((cards + 1)) ;; esac
    done
  fi
  cat <&3 >>/tmp/all
  exec 3<&-
  wait $tester
  code=$?
  # A tester that stopped before programming leaves the recorder waiting.
  kill $recorder 2>/dev/null
  wait $recorder
  grep -v -e ' sent$' -e 'keystrokes were lost' /tmp/all >/tmp/out
}

# The USB device's two interfaces, as stripectl sees them through the real hidraw and sysfs.
case_list() {
  out=$(stripectl list 2>&1)
  echo "$out" | grep -q 'not usable: kept by the system (keyboard)$' ||
    { fail list "no keyboard interface: $out"; return; }
  echo "$out" | grep -q '^/dev/hidraw[0-9]*  1209:0501  output report 8 bytes  writable$' ||
    { fail list "the programming interface is not writable with 8 bytes: $out"; return; }
  json=$(stripectl list --json 2>&1)
  echo "$json" | grep -q '"output_report_length": 8' || { fail list "no length 8: $json"; return; }
  pass list
}

# The worked example's nine reports, as the device received them (without the report ID,
# which the host strips), byte for byte.
# The reader needs 100 ms after each slot report: the reports of slots 2 to 9 came paced
# (each well apart, 8 pauses in all; the USB transfer of one report may still lag a little).
case_program() {
  reader_device record /dev/hidg1 9 /tmp/gaps >/tmp/received &
  recorder=$!
  stripectl program /cases/tarjex.ini >/tmp/out 2>&1 ||
    { fail program "stripectl program failed: $(cat /tmp/out)"; kill $recorder; return; }
  wait $recorder
  # What the device side saw, for the tier's report beside the Windows build's.
  echo "program: received $(tr '\n' '|' </tmp/received) gaps (ms) $(tr '\n' ' ' </tmp/gaps)" \
    >>/results/seen
  shortest=$(sort -n /tmp/gaps | head -n 1)
  total=$(awk '{ sum += $1 } END { print sum + 0 }' /tmp/gaps)
  if cmp -s /tmp/expected /tmp/received && [ "$(wc -l </tmp/gaps)" -eq 8 ] &&
    [ "$shortest" -ge 50 ] && [ "$total" -ge 780 ]; then
    pass program
  else
    fail program "received $(tr '\n' '|' </tmp/received), gaps $(tr '\n' ' ' </tmp/gaps)"
  fi
}

# The site's settings file brought to the reader by sync, as the unit that a plug starts runs
# it: programmed once (the gadget receives the nine reports), "current" in the inventory, left
# alone by a second run; a new site file makes it "other" until sync brings it back. How long
# the reader's programming took, against the 800 ms its pauses take, goes into the report.
case_fleet() {
  mkdir -p /etc/cartavox-stripe /var/lib/cartavox-stripe
  { cat /cases/tarjex.ini; printf '[site]\r\ntag=2027-01\r\n'; } >/etc/cartavox-stripe/site.ini
  reader_device record /dev/hidg1 9 >/tmp/freceived &
  recorder=$!
  began=$(at)
  code=0
  stripectl sync --device /dev/hidraw1 >/tmp/fsync 2>&1 || code=$?
  ended=$(at)
  wait $recorder
  current=$(stripectl inventory --json | grep -c '"state": "current"')
  again=0
  stripectl sync >/tmp/fsync2 2>&1 || again=$?
  { cat /cases/tarjex.ini; printf '[site]\r\ntag=2027-02\r\n'; } >/etc/cartavox-stripe/site.ini
  other=$(stripectl inventory --json | grep -c '"state": "other"')
  check=0
  stripectl sync --check >/dev/null 2>&1 || check=$?
  reader_device record /dev/hidg1 9 >/dev/null &
  recorder=$!
  back=0
  stripectl sync >/dev/null 2>&1 || back=$?
  wait $recorder
  echo "fleet: sync of one reader in $(awk -v a="$began" -v b="$ended" \
    'BEGIN { printf "%.2f s, %.2f x the 0.80 s of its pauses", b - a, (b - a) / 0.8 }')" \
    >>/results/seen
  rm -rf /etc/cartavox-stripe /var/lib/cartavox-stripe
  if [ "$code" -eq 4 ] && cmp -s /tmp/expected /tmp/freceived && [ "$current" -eq 1 ] &&
    [ "$again" -eq 0 ] && [ "$other" -eq 1 ] && [ "$check" -eq 4 ] && [ "$back" -eq 4 ]; then
    pass fleet
  else
    fail fleet "sync exit $code ($(cat /tmp/fsync)), received $(tr '\n' '|' </tmp/freceived), current $current, again $again ($(cat /tmp/fsync2)), other $other, check $check, back $back"
  fi
}

case_program_keyboard_refused() {
  keyboard=$(stripectl list | awk '/kept by the system/ { print $1 }')
  if stripectl program /cases/tarjex.ini --device "$keyboard" >/tmp/out 2>&1; then
    fail program-keyboard "programming $keyboard was not refused"
  else
    pass program-keyboard
  fi
}

# Plugs the second reader in and records the nine reports each reader receives: the first's
# in /tmp/received0 (process $first), the second's in /tmp/received1 ($second).
plug_second_reader() {
  plug_reader 1 CVX0002
  reader_device wait-node /dev/hidg3 30 && reader_device wait-node /dev/hidraw3 60
  reader_device record /dev/hidg1 9 >/tmp/received0 &
  first=$!
  reader_device record /dev/hidg3 9 >/tmp/received1 &
  second=$!
}

# Two readers programmed at once, each receiving the whole example.
case_program_all() {
  plug_second_reader
  stripectl program /cases/tarjex.ini --all >/tmp/out 2>&1
  code=$?
  wait $first
  wait $second
  if [ $code -eq 0 ] && cmp -s /tmp/expected /tmp/received0 && cmp -s /tmp/expected /tmp/received1 &&
    [ "$(grep -c 'Programação OK' /tmp/out)" -eq 2 ]; then
    pass program-all
  else
    fail program-all "exit $code: $(cat /tmp/out)"
  fi
  unplug_reader 1 /dev/hidraw2 /dev/hidraw3
}

# Starts `stripectl program` with the arguments given in the background and returns once its
# first report is out: from then on, until it ends, the run holds the reader. Its process is
# $holder, its results go to /tmp/holder.out, the rest of its progress is on descriptor 5.
hold_reader() {
  rm -f /tmp/pfifo /tmp/holder.out
  mkfifo /tmp/pfifo
  stripectl program "$@" >/tmp/holder.out 2>/tmp/pfifo &
  holder=$!
  exec 5</tmp/pfifo
  while IFS= read -r line <&5; do
    case $line in *': slot 1 sent') return 0 ;; esac
  done
  return 1
}
# The holder's end: its exit code in $held.
release_reader() {
  cat <&5 >/dev/null
  exec 5<&-
  wait $holder
  held=$?
}

IN_USE='O leitor está sendo programado por outro programa.'

# Two runs on one reader, the second started while the first holds it: the second sends
# nothing and says the reader is in use (exit 1); the first's nine reports arrive alone and
# whole, and nothing after them. Then `--all` beside a run on one reader: it programs the
# other reader and says the first is in use.
case_program_held() {
  printf '[9]\r\n0=15\r\n' >/tmp/other.ini
  reader_device record /dev/hidg1 9 >/tmp/received &
  recorder=$!
  hold_reader /cases/tarjex.ini || { fail program-held "the first run never sent"; kill $recorder; return; }
  stripectl program /tmp/other.ini >/tmp/second.out 2>&1
  second=$?
  release_reader
  wait $recorder
  extra=$(reader_device pending /dev/hidg1)
  if [ $held -eq 0 ] && [ $second -eq 1 ] && cmp -s /tmp/expected /tmp/received && [ -z "$extra" ] &&
    grep -q "^stripectl: /dev/hidraw1: $IN_USE\$" /tmp/second.out && grep -q 'Programação OK' /tmp/holder.out
  then
    pass program-held
  else
    fail program-held "first exit $held, second exit $second: $(cat /tmp/second.out); received $(tr '\n' '|' </tmp/received) then $extra"
  fi

  plug_second_reader
  hold_reader /cases/tarjex.ini --device /dev/hidraw1 ||
    { fail program-all-held "the first run never sent"; kill $first $second; return; }
  stripectl program /tmp/other.ini --all >/tmp/all.out 2>&1
  code=$?
  release_reader
  wait $first $second
  stripectl reports /tmp/other.ini | sed 's/^00 //' >/tmp/other-expected
  extra=$(reader_device pending /dev/hidg1; reader_device pending /dev/hidg3)
  if [ $held -eq 0 ] && [ $code -eq 1 ] && cmp -s /tmp/expected /tmp/received0 &&
    cmp -s /tmp/other-expected /tmp/received1 && [ -z "$extra" ] &&
    grep -q "^/dev/hidraw1: $IN_USE\$" /tmp/all.out && grep -q '^/dev/hidraw3: Programação OK$' /tmp/all.out
  then
    pass program-all-held
  else
    fail program-all-held "exit $code: $(cat /tmp/all.out); reader 1 got $(tr '\n' '|' </tmp/received1) then $extra"
  fi
  unplug_reader 1 /dev/hidraw2 /dev/hidraw3
}

# A good run of four cards typed by the reader, and no key reaching another reader of the
# keyboard's event node while stripectl holds it (nor the last Enter's release after).
case_test_track2() {
  cat "$KEYBOARD" >/tmp/other &
  other=$!
  run_test track2 "$TRACK2\r" ''
  kill $other
  if [ $code -eq 0 ] && [ "$(cat /tmp/out)" = "$TRACK2_TRANSCRIPT" ] && [ ! -s /tmp/other ]; then
    pass test-track2
  else
    fail test-track2 "exit $code, others saw $(wc -c </tmp/other) bytes: $(cat /tmp/all)"
  fi
}

case_test_tracks12() {
  run_test tracks12 "$TRACK1\r$TRACK2\r" ''
  if [ $code -eq 0 ] && [ "$(grep -c '^OK$' /tmp/out)" -eq 4 ] && ! grep -q FALHOU /tmp/out &&
    grep -q '^Fim do Teste$' /tmp/out; then
    pass test-tracks12
  else
    fail test-tracks12 "exit $code: $(cat /tmp/all)"
  fi
}

# stripectl stopped while the reader types a whole card: the kernel drops its events and
# says so. The card is asked for again, not failed; the next four count.
case_test_stalled() {
  run_test track2 "$TRACK2\r" 'kill -STOP $tester
    reader_device type /dev/hidg0 "$TRACK2\r"
    kill -CONT $tester
    until_line "*keystrokes were lost*"'
  if [ $code -eq 0 ] && ! grep -q FALHOU /tmp/out && [ "$(grep -c '^OK$' /tmp/out)" -eq 4 ] &&
    grep -q 'keystrokes were lost' /tmp/all; then
    pass test-stalled
  else
    fail test-stalled "exit $code: $(cat /tmp/all)"
  fi
}

# Unplugged after three of the nine reports: the system's code, and no success.
case_unplug_programming() {
  reader_device record /dev/hidg1 3 >/dev/null &
  recorder=$!
  stripectl program /cases/tarjex.ini >/tmp/out 2>&1 &
  programmer=$!
  wait $recorder
  unplug_reader 0 /dev/hidraw0 /dev/hidraw1 "$KEYBOARD"
  wait $programmer
  code=$?
  if [ $code -ne 0 ] && grep -q 'ERRO = ' /tmp/out && ! grep -q 'Programação OK' /tmp/out; then
    pass unplug-programming
  else
    fail unplug-programming "exit $code: $(cat /tmp/out)"
  fi
  replug_reader 0
}

# Unplugged while the test waits for a card: a clear message and exit 1.
case_unplug_test() {
  run_test track2 '' 'unplug_reader 0 /dev/hidraw0 /dev/hidraw1 "$KEYBOARD"'
  if [ $code -eq 1 ] && grep -q 'the input ended after 0 of 4 cards' /tmp/all; then
    pass unplug-test
  else
    fail unplug-test "exit $code: $(cat /tmp/all)"
  fi
  replug_reader 0
}

# The same reader again after an unplug, its nodes back where they were.
replug_reader() {
  echo "dummy_udc.$1" >"/sys/kernel/config/usb_gadget/reader$1/UDC"
  for node in /dev/hidraw0 /dev/hidraw1 "$KEYBOARD"; do reader_device wait-node "$node" 60; done
}

# An ordinary user, with none of the rule's access: told why, and where the rule goes, by
# list and by program (which says the reader is there, not that there is none).
case_permission_denied() {
  out=$(su -s /bin/sh nobody -c 'stripectl list' 2>&1)
  if echo "$out" | grep -q 'permission denied: install the udev rule /usr/lib/udev/rules.d/70-cartavox.rules'
  then
    pass permission-denied
  else
    fail permission-denied "$out"
  fi
  # The failure, said once on stderr.
  out=$(su -s /bin/sh nobody -c 'stripectl program /cases/tarjex.ini' 2>&1 >/dev/null)
  if [ "$out" = "stripectl: O leitor está conectado, mas este usuário não tem permissão para usá-lo: instale a regra do udev /usr/lib/udev/rules.d/70-cartavox.rules e conecte o leitor de novo." ]
  then
    pass program-permission-denied
  else
    fail program-permission-denied "$out"
  fi
}

# The station with its log at $1: it programs the reader attached at start (port 0), then a
# reader with the serial $2 plugged in on port 1, whose reports go to $3, and is stopped once
# that one is done. Its first two lines in $started and $plugged, the rest in /tmp/sout, its
# stderr in /tmp/serr, its exit code in $code.
station_plugged() {
  rm -f /tmp/sfifo "$1"
  mkfifo /tmp/sfifo
  reader_device record /dev/hidg1 9 >/dev/null &
  first=$!
  stripectl station /cases/tarjex.ini --log "$1" >/tmp/sfifo 2>/tmp/serr &
  station=$!
  exec 4</tmp/sfifo
  # The reader attached at start is done: the station follows udev's events by then.
  IFS= read -r started <&4
  wait $first
  plug_reader 1 "$2"
  reader_device wait-node /dev/hidg3 30
  reader_device record /dev/hidg3 9 >"$3"
  IFS= read -r plugged <&4
  kill -TERM $station
  cat <&4 >/tmp/sout
  exec 4<&-
  wait $station
  code=$?
}

# udev running with the project's rule: uaccess on the reader's programming interface alone
# (hidraw1), not on its keyboard; the bench's group may program the reader and read its
# keyboard, which nobody else may. Then the station, following udev's events, programs a
# reader plugged in and records where it sits and its serial number.
case_udev_station() {
  /lib/systemd/systemd-udevd --daemon
  udevadm trigger --action=add
  udevadm settle
  tagged=$(udevadm info --export-db |
    awk 'BEGIN { RS = ""; FS = "\n" } /TAGS=[^\n]*:uaccess:/ {
      for (i = 1; i <= NF; i++) if ($i ~ /^N: /) print substr($i, 4) }' | sort | tr '\n' ' ')
  modes="$(stat -c '%G %a' /dev/hidraw0) / $(stat -c '%G %a' /dev/hidraw1) / $(stat -c '%G %a' "$KEYBOARD")"
  if [ "$tagged" != "hidraw1 " ] || [ "$modes" != "root 600 / cartavox-bench 660 / cartavox-bench 640" ]; then
    fail udev-rule "uaccess on: $tagged; groups and modes (keyboard's hidraw, programming, keyboard): $modes"
  else
    pass udev-rule
  fi
  case_bench_group

  station_plugged /tmp/station.csv CVX0002 /tmp/received1
  row=$(sed -n 3p /tmp/station.csv)
  if [ $code -eq 0 ] && [ "$started" = "/dev/hidraw1: ok" ] && [ "$plugged" = "/dev/hidraw3: ok" ] &&
    cmp -s /tmp/expected /tmp/received1 && echo "$row" | grep -q ',/dev/hidraw3,2-1,CVX0002,1209:0501,tarjex.ini,'
  then
    pass station
  else
    fail station "exit $code; $started; $plugged; $(cat /tmp/station.csv /tmp/sout /tmp/serr)"
  fi
  unplug_reader 1 /dev/hidraw2 /dev/hidraw3
  case_station_hostile
  udevadm control --exit
}

# Root at a bench with its log in a technician's folder, where the technician planted links to
# a file of root's and to one root would create: both refused before anything is programmed,
# the files as they were. Then a reader whose USB serial is a formula, a terminal's escapes
# and a line of /etc/passwd: recorded as inert text, in the CSV and on the terminal.
case_station_hostile() {
  mkdir -p /tmp/tech /etc/profile.d
  chown bench /tmp/tech
  su -s /bin/sh bench -c 'ln -s /etc/passwd /tmp/tech/results.csv; ln -s /etc/profile.d/cartavox.sh /tmp/tech/new.csv'
  before=$(md5sum </etc/passwd)
  reader_device record /dev/hidg1 9 >/tmp/planted-received &
  recorder=$!
  planted=$(stripectl station /cases/tarjex.ini --log /tmp/tech/results.csv 2>&1)
  planted_code=$?
  dangling=$(stripectl station /cases/tarjex.ini --log /tmp/tech/new.csv 2>&1)
  dangling_code=$?
  kill $recorder 2>/dev/null
  wait $recorder
  if [ $planted_code -eq 1 ] && [ $dangling_code -eq 1 ] && [ "$(md5sum </etc/passwd)" = "$before" ] &&
    [ ! -e /etc/profile.d/cartavox.sh ] && [ ! -s /tmp/planted-received ] &&
    echo "$planted" | grep -q 'for appending: it is a link that another user made' &&
    echo "$dangling" | grep -q 'for appending: it is a link that another user made'; then
    pass station-planted-link
  else
    fail station-planted-link "exit $planted_code: $planted; exit $dangling_code: $dangling; received $(wc -l </tmp/planted-received)"
  fi

  serial=$(printf '=HYPERLINK("http://x")\033]0;pwned\007\nevil::0:0::/root:/bin/sh')
  station_plugged /tmp/hostile.csv "$serial" /dev/null
  row=$(sed -n 3p /tmp/hostile.csv)
  escape=$(printf '\033')
  if [ $code -eq 0 ] && [ "$plugged" = "/dev/hidraw3: ok" ] && [ "$(grep -c '' /tmp/hostile.csv)" -eq 3 ] &&
    echo "$row" | grep -q ',2-1,"'"'"'=HYPERLINK(""http://x"")' &&
    ! grep -q "$escape" /tmp/hostile.csv /tmp/sout /tmp/serr && ! grep -q '^evil' /tmp/hostile.csv &&
    ! grep -q evil /etc/passwd; then
    pass station-hostile-serial
  else
    fail station-hostile-serial "exit $code; $plugged; $(cat -v /tmp/hostile.csv /tmp/sout /tmp/serr)"
  fi
  echo "station's row of a hostile serial: $row" >>/results/seen
  unplug_reader 1 /dev/hidraw2 /dev/hidraw3
}

# After the rule: a user outside the bench's group cannot open the reader's keyboard, and
# stripectl test says so in one line with the ways out; a member tests the reader.
case_bench_group() {
  if su -s /bin/sh nobody -c "exec 5<$KEYBOARD" 2>/dev/null; then
    fail bench-group "nobody opened $KEYBOARD"
  fi
  err=$(su -s /bin/sh nobody -c 'stripectl test track2 --device /dev/hidraw1' 2>&1 >/dev/null)
  code=$?
  if [ $code -eq 1 ] && [ "$err" = "stripectl: cannot read the reader's keyboard $KEYBOARD: Permission denied; only root and the group cartavox-bench may read it (sudo adduser \$USER cartavox-bench, then log in again) (or type the cards into --stdin)" ]; then
    pass bench-group-refused
  else
    fail bench-group-refused "exit $code: $err"
  fi
  run_test track2 "$TRACK2\r" '' bench
  if [ $code -eq 0 ] && grep -q '^Fim do Teste$' /tmp/out && ! grep -q FALHOU /tmp/out; then
    pass bench-group
  else
    fail bench-group "exit $code: $(cat /tmp/all)"
  fi
}

# The station with a file adapted to ABNT2 (track 2 starts with the key that types '/' on the
# US layout, ';' there): a good reader, programmed with it, passes the test, as the file
# frames the card. Then a reader unplugged while the station waits for its card is recorded
# unplugged, with how far its test came.
# Starts `stripectl station FILE --test track2 --once` with its output on descriptor 3 and
# the device taking the nine reports (a gadget that takes none makes the writes time out).
start_station() {
  rm -f /tmp/sfifo /tmp/all
  mkfifo /tmp/sfifo
  reader_device record /dev/hidg1 9 >/dev/null &
  stripectl station "$1" --test track2 --once >/tmp/sfifo 2>&1 &
  station=$!
  exec 3</tmp/sfifo
}
# The station's end: the rest of its output in /tmp/all, its exit code in $code.
end_station() {
  cat <&3 >>/tmp/all
  exec 3<&-
  wait $station
  code=$?
}

case_station_adapted() {
  printf '[4]\r\n0=00\r\n1=/\r\n2=00\r\n3=\r\n4=00\r\n5=\r\n[6]\r\n0=00\r\n1=?\r\n2=00\r\n3=RETURN\r\n4=00\r\n5=\r\n[9]\r\n0=4\r\n' \
    >/tmp/adapted.ini
  adapted_line="/${TRACK2#;}"
  start_station /tmp/adapted.ini
  cards=0
  if until_line '*Passe o Cartão...'; then
    while [ $cards -lt 4 ]; do
      reader_device type /dev/hidg0 "$adapted_line\r" 300
      until_line '*: OK' '*: FALHOU' || break
      cards=$((cards + 1))
    done
  fi
  end_station
  if [ $code -eq 0 ] && [ $cards -eq 4 ] && ! grep -q FALHOU /tmp/all &&
    grep -q '^/dev/hidraw1: ok$' /tmp/all; then
    pass station-adapted
  else
    fail station-adapted "exit $code after $cards cards: $(cat /tmp/all)"
  fi

  start_station /tmp/adapted.ini
  if until_line '*Passe o Cartão...'; then
    reader_device type /dev/hidg0 "$adapted_line\r" 300
    until_line '*: OK' '*: FALHOU'
    unplug_reader 0 /dev/hidraw0 /dev/hidraw1 "$KEYBOARD"
  fi
  end_station
  if [ $code -eq 1 ] && grep -q '^/dev/hidraw1: unplugged (gone after 1 of 4 cards: OK)$' /tmp/all; then
    pass station-unplugged
  else
    fail station-unplugged "exit $code: $(cat /tmp/all)"
  fi
  replug_reader 0
}

# The configurator's window (Qt, offscreen) opens the example and programs the real node.
# The window records what it programmed as the commands do: the site file, whose settings its
# file holds, and the inventory says the reader is current.
case_configurator() {
  mkdir -p /etc/cartavox-stripe /var/lib/cartavox-stripe
  { cat /cases/tarjex.ini; printf '[site]\r\ntag=2027-01\r\n'; } >/etc/cartavox-stripe/site.ini
  reader_device record /dev/hidg1 9 >/tmp/received &
  recorder=$!
  out=$(HOME=/tmp XDG_RUNTIME_DIR=/tmp configurator_click /cases 2>/tmp/qerr)
  code=$?
  kill $recorder 2>/dev/null
  wait $recorder
  recorded=$(cat /var/lib/cartavox-stripe/readers.json 2>/dev/null)
  state=$(stripectl inventory --json 2>&1 | grep -o '"state": "[a-z]*"' | head -n 1)
  rm -rf /etc/cartavox-stripe /var/lib/cartavox-stripe
  if [ $code -eq 0 ] && [ "$out" = "Programação OK" ] && cmp -s /tmp/expected /tmp/received &&
    echo "$recorded" | grep -q '"by": "stripeprog"' &&
    echo "$recorded" | grep -q '"settings_file": "site.ini"' &&
    echo "$recorded" | grep -q '"tag": "2027-01"' && [ "$state" = '"state": "current"' ]; then
    pass configurator
  else
    fail configurator "exit $code: $out $(cat /tmp/qerr) received $(tr '\n' '|' </tmp/received); records $recorded; inventory $state"
  fi
}

KEYBOARD=$(keyboard_event)
case_list
case_program
case_fleet
case_configurator
case_permission_denied
case_program_keyboard_refused
case_program_all
case_program_held
case_test_track2
case_test_tracks12
case_test_stalled
case_unplug_programming
case_unplug_test
case_station_adapted
case_udev_station
. /cases/virtual_cases.sh
case_virtual
case_swipe
if [ -d /results/wine ]; then
  . /cases/wine_cases.sh
  case_wine
fi
