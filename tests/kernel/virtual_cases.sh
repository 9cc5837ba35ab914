# The virtual reader (stripectl virtual, through uhid) on the real kernel: listed as the USB
# reader is, programmed by stripectl and by the configurator's click with the reports the
# gadget receives, tested with four "OK" for both presets with the text the gadget types,
# given the rule's groups and modes, and typing at a USB full-speed reader's pace with no key
# lost. The USB readers are unplugged first, so that the virtual one is the only reader.

# Reads the virtual reader's JSON lines (descriptor 6) until one has the event $1; the line
# in $event. False when its output ended first.
until_event() {
  while IFS= read -r event <&6; do
    echo "$event" >>/tmp/vall
    case "$event" in *"\"event\":\"$1\""*) return 0 ;; esac
  done
  return 1
}

# The worked example's reports as the virtual reader took them, one line each.
run_reports() {
  echo "$event" | sed 's/.*"reports":\[\([^]]*\)\].*/\1/' | tr ',' '\n' | tr -d '"'
}

# `stripectl test $1 --device $2`; once it asks for the card, the virtual reader whose input
# is descriptor $4 (5 by default) is given the line $3 until four cards got a verdict. Exit
# code in $code, the lines in /tmp/vout. A test that reads another keyboard than the one
# typing would wait for ever: it is given a minute.
virtual_test() {
  rm -f /tmp/tfifo /tmp/tall
  mkfifo /tmp/tfifo
  timeout 60 stripectl test "$1" --device "$2" >/tmp/tfifo 2>&1 &
  tester=$!
  exec 3</tmp/tfifo
  : >/tmp/all
  if until_line 'Passe o Cartão...'; then
    cards=0
    swipes=0
    while [ $cards -lt 4 ] && [ $swipes -lt 10 ]; do
      swipes=$((swipes + 1))
      eval "echo \"\$3\" >&${4:-5}"
      until_line OK FALHOU '*keystrokes were lost*' || break
      case "$line" in OK | FALHOU) cards=$((cards + 1)) ;; esac
    done
  fi
  cat <&3 >>/tmp/all
  exec 3<&-
  wait $tester
  code=$?
  grep -v -e ' sent$' -e 'keystrokes were lost' /tmp/all >/tmp/vout
  echo "$swipes" >/tmp/vswipes
}

# Starts another virtual reader, with a serial of its run's own and the example's settings:
# its input on descriptor 8, its JSON lines on 9, its stderr in /tmp/vother$1err; its process
# in $other, its programming interface in $other_node, its serial in $other_serial.
start_other_virtual() {
  rm -f "/tmp/vother$1in" "/tmp/vother$1json"
  mkfifo "/tmp/vother$1in" "/tmp/vother$1json"
  stripectl virtual --settings /cases/tarjex.ini --json <"/tmp/vother$1in" \
    >"/tmp/vother$1json" 2>"/tmp/vother$1err" &
  other=$!
  exec 8>"/tmp/vother$1in" 9<"/tmp/vother$1json"
  IFS= read -r ready <&9
  other_node=$(echo "$ready" | sed -n 's/.*"node":"\([^"]*\)".*/\1/p')
  other_serial=$(echo "$ready" | sed -n 's/.*"serial":"\([^"]*\)".*/\1/p')
}

case_virtual() {
  for gadget in /sys/kernel/config/usb_gadget/reader*; do
    [ -n "$(cat "$gadget/UDC")" ] && echo "" >"$gadget/UDC"
  done
  for node in /dev/hidraw*; do [ -e "$node" ] && reader_device wait-gone "$node" 60; done
  modprobe uhid
  # udev as the desktop runs it, with the package's rule, which knows the reader by its HID
  # device.
  /lib/systemd/systemd-udevd --daemon
  rm -f /tmp/vin /tmp/vjson /tmp/vall
  mkfifo /tmp/vin /tmp/vjson
  stripectl virtual --serial CVX-V1 --json </tmp/vin >/tmp/vjson 2>/tmp/verr &
  virtual=$!
  exec 5>/tmp/vin 6</tmp/vjson
  if ! until_event ready; then
    fail virtual-list "no virtual reader: $(cat /tmp/verr)"
    udevadm control --exit
    return
  fi
  node=$(echo "$event" | sed -n 's/.*"node":"\([^"]*\)".*/\1/p')
  udevadm settle
  keyboard=$(keyboard_event)

  out=$(stripectl list 2>&1)
  if echo "$out" | grep -q 'not usable: kept by the system (keyboard)$' &&
    echo "$out" | grep -qx "$node  1209:0501  output report 8 bytes  writable"; then
    pass virtual-list
  else
    fail virtual-list "$node: $out"
  fi
  modes="$(stat -c '%G %a' "$node") / $(stat -c '%G %a' "$keyboard")"
  tagged=$(udevadm info --query=property --name="$node" | grep -c '^TAGS=.*:uaccess:')
  if [ "$modes" = "cartavox-bench 660 / cartavox-bench 640" ] && [ "$tagged" -eq 1 ]; then
    pass virtual-udev-rule
  else
    fail virtual-udev-rule "programming, keyboard: $modes; uaccess: $tagged"
  fi

  stripectl program /cases/tarjex.ini --device "$node" >/tmp/out 2>&1
  code=$?
  until_event programmed
  run_reports >/tmp/vreceived
  if [ $code -eq 0 ] && cmp -s /cases/worked_example_reports.txt /tmp/vreceived; then
    pass virtual-program
  else
    fail virtual-program "exit $code: $(cat /tmp/out); took $(tr '\n' '|' </tmp/vreceived)"
  fi

  stripectl program /cases/tarjex.ini --all >/tmp/out 2>&1
  code=$?
  until_event programmed
  run_reports >/tmp/vreceived
  if [ $code -eq 0 ] && [ "$(cat /tmp/out | grep -v ' sent$')" = "$node: Programação OK" ] &&
    cmp -s /cases/worked_example_reports.txt /tmp/vreceived; then
    pass virtual-program-all
  else
    fail virtual-program-all "exit $code: $(cat /tmp/out); took $(tr '\n' '|' </tmp/vreceived)"
  fi

  out=$(HOME=/tmp XDG_RUNTIME_DIR=/tmp configurator_click /cases 2>/tmp/qerr)
  code=$?
  until_event programmed
  run_reports >/tmp/vreceived
  if [ $code -eq 0 ] && [ "$out" = "Programação OK" ] &&
    cmp -s /cases/worked_example_reports.txt /tmp/vreceived; then
    pass virtual-configurator
  else
    fail virtual-configurator "exit $code: $out $(cat /tmp/qerr); took $(tr '\n' '|' </tmp/vreceived)"
  fi

  # The tester's "Trilha 2": the track-2 preset, whose start is ';' (slot 4), whose end is
  # '?' and Enter (slot 6), with track 2 and its error string on (12).
  out=$(HOME=/tmp XDG_RUNTIME_DIR=/tmp tester_click /tmp 2>/tmp/qerr)
  code=$?
  until_event programmed
  run_reports >/tmp/vreceived
  if [ $code -eq 0 ] && echo "$out" | grep -qx 'Programação OK' &&
    echo "$out" | grep -qx 'Passe o Cartão...' &&
    [ "$(sed -n 4p /tmp/vreceived)" = "00 04 00 33 00 00 00 00" ] &&
    [ "$(sed -n 6p /tmp/vreceived)" = "00 06 02 38 00 28 00 00" ] &&
    [ "$(sed -n 9p /tmp/vreceived)" = "00 09 0c 00 00 00 00 00" ]; then
    pass virtual-tester
  else
    fail virtual-tester "exit $code: $out $(cat /tmp/qerr); took $(tr '\n' '|' </tmp/vreceived)"
  fi

  # The station programs it as it finds it at start, and records its unique name.
  stripectl station /cases/tarjex.ini --once --log /tmp/vstation.csv >/tmp/out 2>&1
  code=$?
  until_event programmed
  run_reports >/tmp/vreceived
  row=$(sed -n 2p /tmp/vstation.csv)
  if [ $code -eq 0 ] && cmp -s /cases/worked_example_reports.txt /tmp/vreceived &&
    echo "$row" | grep -q ",$node,,CVX-V1,1209:0501,tarjex.ini,.*,ok,,ok"; then
    pass virtual-station
  else
    fail virtual-station "exit $code: $(cat /tmp/out) $(cat /tmp/vstation.csv)"
  fi

  # A second virtual reader with the first's serial is refused: the programs find a reader's
  # keyboard by it. One with a serial of its run's own stands beside the first, and the test
  # of its node reads its own keyboard: four "OK" from the cards it types, none from the
  # first, which types nothing meanwhile.
  out=$(stripectl virtual --serial CVX-V1 </dev/null 2>&1)
  refused=$?
  start_other_virtual 2
  second=$other
  node2=$other_node
  serial2=$other_serial
  udevadm settle
  if [ -n "$node2" ]; then
    virtual_test track2 "$node2" track2 8
  else
    code=9
  fi
  exec 8>&-
  cat <&9 >/dev/null
  exec 9<&-
  wait $second
  if [ $refused -eq 1 ] &&
    echo "$out" | grep -q 'a virtual reader with the serial CVX-V1 is already there' &&
    echo "$serial2" | grep -qx 'CVX-[0-9A-F]\{8\}' && [ "$node2" != "$node" ] && [ $code -eq 0 ] &&
    [ "$(cat /tmp/vout)" = "$TRACK2_TRANSCRIPT" ]; then
    pass virtual-two-readers
  else
    fail virtual-two-readers "refused $refused: $out; second $serial2 at $node2: exit $code: $(cat /tmp/all /tmp/vother2err)"
  fi
  reader_device wait-gone "$node2" 10 || true

  virtual_test track2 "$node" track2
  # The reader said each swipe: taken, so that its output does not wait on this script.
  for swipe in $(seq "$(cat /tmp/vswipes)"); do until_event swiped; done
  if [ $code -eq 0 ] && [ "$(cat /tmp/vout)" = "$TRACK2_TRANSCRIPT" ]; then
    pass virtual-test-track2
  else
    fail virtual-test-track2 "exit $code: $(cat /tmp/all)"
  fi
  virtual_test tracks12 "$node" tracks12
  if [ $code -eq 0 ] && [ "$(grep -c '^OK$' /tmp/vout)" -eq 4 ] && ! grep -q FALHOU /tmp/vout &&
    [ "$(grep -c "^$TRACK1\$" /tmp/vout)" -eq 4 ] && [ "$(cat /tmp/vswipes)" -eq 4 ]; then
    pass virtual-test-tracks12
  else
    fail virtual-test-tracks12 "exit $code after $(cat /tmp/vswipes) swipes: $(cat /tmp/all)"
  fi

  # Its pace: the two-track test card, read from the event node by a reader that keeps up,
  # against the USB full-speed floor (a press and a release each millisecond).
  for swipe in $(seq "$(cat /tmp/vswipes)"); do until_event swiped; done
  reports=$(echo "$event" | sed -n 's/.*"reports":\([0-9]*\).*/\1/p')
  took=$(echo "$event" | sed -n 's/.*"milliseconds":\([0-9.]*\).*/\1/p')
  ratio=$(awk -v took="$took" -v floor="${reports:-0}" 'BEGIN { if (floor > 0) printf "%.3f", took / floor }')
  echo "virtual reader: tracks12 card, $reports reports in $took ms: $ratio x the floor" \
    >>/results/report
  if [ -n "$ratio" ] && awk -v r="$ratio" 'BEGIN { exit !(r <= 1.1) }' &&
    [ "$(cat /tmp/vswipes)" -eq 4 ]; then
    pass virtual-pace
  else
    fail virtual-pace "$ratio x the floor after $(cat /tmp/vswipes) swipes"
  fi

  # The input ended: the reader ends, its devices gone.
  exec 5>&-
  cat <&6 >>/tmp/vall
  exec 6<&-
  wait $virtual
  code=$?
  if [ $code -eq 0 ] && reader_device wait-gone "$node" 10; then
    pass virtual-ends
  else
    fail virtual-ends "exit $code: $(cat /tmp/verr)"
  fi

  # SIGTERM as a card is being typed: the reader ends at once, its devices gone, no key left
  # down (a card stopped halfway is said, and a failure).
  start_other_virtual 3
  third=$other
  node3=$other_node
  echo tracks12 >&8
  kill -TERM $third
  wait $third
  stopped=$?
  exec 8>&- 9<&-
  if [ -n "$node3" ] && reader_device wait-gone "$node3" 10 && [ $stopped -le 1 ]; then
    pass virtual-stops
  else
    fail virtual-stops "exit $stopped at $node3: $(cat /tmp/vother3err)"
  fi
  echo "virtual reader stopped by SIGTERM: exit $stopped, $(tail -n 1 /tmp/vother3err)" >>/results/seen
  udevadm control --exit
}

# stripectl swipe through a uinput keyboard: the lines read from its event node are what the
# USB gadget types for the same preset and card.
case_swipe() {
  modprobe uinput
  rm -f /tmp/swerr
  mkfifo /tmp/swerr
  stripectl swipe tracks12 --preset tracks12 --delay 2000 2>/tmp/swerr &
  swiper=$!
  exec 7</tmp/swerr
  IFS= read -r said <&7
  node=$(echo "$said" | sed -n 's/^swiping tracks12 through \(\/dev\/input\/event[0-9]*\) in 2000 ms$/\1/p')
  if [ -z "$node" ]; then
    fail swipe "no keyboard: $said $(cat <&7)"
    exec 7<&-
    wait $swiper
    return
  fi
  # Its keyboard is read from here on, well within the 2 s it gives the desktop.
  reader_device read-lines "$node" 2 >/tmp/swiped
  cat <&7 >/tmp/swrest
  exec 7<&-
  wait $swiper
  code=$?
  if [ $code -eq 0 ] && [ "$(cat /tmp/swiped)" = "$TRACK1
$TRACK2" ]; then
    pass swipe
  else
    fail swipe "exit $code: read $(cat /tmp/swiped); said $said $(cat /tmp/swrest)"
  fi
}
