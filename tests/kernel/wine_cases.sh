# The Windows build on the same real reader: stripectl.exe under Wine's own HID stack
# (winebus.sys over the guest's hidraw nodes, hidclass, SetupAPI, hid.dll), run in this
# machine's Wine, which the guest reaches read-only through the host's root folder. Sourced
# by cases.sh, after the Linux cases, with one reader plugged in on port 0.
#
# Wine's bus takes a reader plugged in from udev's events, and the cases wait for that. A
# reader unplugged it may go on listing: Wine 8 here kept both readers of a pair, one of them
# unplugged, for minutes once no program had loaded the window system. So Wine starts with no
# reader, the readers come one by one, and the one pulled out mid-programming is the last
# thing a case does with it.

# The host's root folder as a root for Wine: the guest's /proc, /sys, /dev and /run (the
# reader's nodes and udev's records of them) over it, and a /tmp and home of its own.
wine_root() {
  mkdir -p /host
  # Cached: Wine maps the same DLLs into every program it starts, and an uncached read goes
  # to this machine each time.
  mount -t 9p -o trans=virtio,version=9p2000.L,ro,cache=loose,msize=524288 hostroot /host || return 1
  mount --bind /proc /host/proc
  mount --bind /sys /host/sys
  mount --bind /dev /host/dev
  mount --bind /run /host/run
  mount -t tmpfs tmpfs /host/tmp
  mount -t tmpfs tmpfs /host/root
  mkdir -p /dev/shm
  mount -t tmpfs tmpfs /dev/shm
  # The prefix made on the host before boot, and the program under test.
  mkdir -p /host/tmp/wine/prefix
  mount -t 9p -o trans=virtio,version=9p2000.L,cache=loose,msize=524288 wineprefix /host/tmp/wine/prefix ||
    return 1
  cp /results/wine/stripectl.exe /cases/tarjex.ini /host/tmp/
  if [ -f /results/wine/stripe.msi ]; then cp /results/wine/stripe.msi /host/tmp/; fi
}

# Runs a command of this machine's Wine in the guest (at most 3 minutes), and reports how long
# it took.
with_wine() {
  started=$(cut -d' ' -f1 /proc/uptime)
  # Bounded, so that a program that hangs fails its case instead of the whole tier.
  timeout 180 chroot /host /usr/bin/env -i PATH=/usr/bin:/bin HOME=/root LANG=C.UTF-8 \
    WINEPREFIX=/tmp/wine/prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" "$@"
  code=$?
  echo "${1##*/} ${2##*/} ${3:-}: $(awk -v a="$started" -v b="$(cut -d' ' -f1 /proc/uptime)" \
    'BEGIN { print b - a }') s" >>/results/wine-times
  return $code
}

# Runs a Windows program in the guest's Wine; its output as the program wrote it.
in_wine() {
  with_wine wine "$@"
}

# Wine's start, measured: the server, its services and winebus with the readers it finds.
case_wine_start() {
  started=$(cut -d' ' -f1 /proc/uptime)
  # One server for all the cases: each program would otherwise start it anew.
  with_wine wineserver -p
  in_wine cmd /c exit >/tmp/wstart 2>&1
  code=$?
  ended=$(cut -d' ' -f1 /proc/uptime)
  echo "wine started in $(awk -v a="$started" -v b="$ended" 'BEGIN { print b - a }') s" >>/results/wine-times
  if [ $code -eq 0 ]; then pass wine-start; else fail wine-start "exit $code: $(cat /tmp/wstart)"; fi
}

# The reader's programming collection, as Windows lists it, writable with its 8-byte
# report. Wine lists the reader's keyboard collection too, as Windows does; like Windows, it
# is never usable (Windows keeps keyboards for itself).
case_wine_list() {
  # (The guest's log traces each command on the same stream: its lines are left out.)
  out=$(in_wine /tmp/stripectl.exe list 2>&1 | tr -d '\r' | grep -v '^+ ')
  code=$?
  echo "wine list: $out" >>/results/seen
  json=$(in_wine /tmp/stripectl.exe list --json 2>&1 | tr -d '\r' | grep -v '^+ ')
  writable=$(echo "$out" | grep -c '  1209:0501  output report 8 bytes  writable$' || true)
  others=$(echo "$out" | grep '1209:0501' | grep -v -e 'writable$' \
    -e 'not usable: kept by the system (keyboard)$' || true)
  if [ $code -eq 0 ] && [ "$writable" -eq 1 ] && [ -z "$others" ] &&
    echo "$json" | grep -q '"output_report_length": 8'; then
    pass wine-list
  else
    fail wine-list "exit $code: $out $json"
  fi
}

# The worked example through WriteFile: the device receives the nine reports byte for byte,
# paced as on Linux.
case_wine_program() {
  reader_device record /dev/hidg1 9 /tmp/wgaps >/tmp/wreceived &
  recorder=$!
  in_wine /tmp/stripectl.exe program 'Z:\tmp\tarjex.ini' >/tmp/wout 2>&1
  code=$?
  # A run that wrote nothing leaves the recorder waiting.
  [ $code -eq 0 ] || kill $recorder 2>/dev/null
  wait $recorder
  echo "wine program: exit $code, received $(tr '\n' '|' </tmp/wreceived) gaps (ms)" \
    "$(tr '\n' ' ' </tmp/wgaps)" >>/results/seen
  shortest=$(sort -n /tmp/wgaps | head -n 1)
  total=$(awk '{ sum += $1 } END { print sum + 0 }' /tmp/wgaps)
  if [ $code -eq 0 ] && grep -q 'Programação OK' /tmp/wout && cmp -s /tmp/expected /tmp/wreceived &&
    [ "$(wc -l </tmp/wgaps)" -eq 8 ] && [ "$shortest" -ge 50 ] && [ "$total" -ge 780 ]; then
    pass wine-program
  else
    fail wine-program "exit $code: $(tr -d '\r' </tmp/wout | grep -v '^+ ') received $(tr '\n' '|' </tmp/wreceived) gaps $(tr '\n' ' ' </tmp/wgaps)"
  fi
}

# Waits until Wine lists $1 writable readers: its bus takes a reader plugged in from udev's
# events, in its own time. At most 60 listings.
wine_readers() {
  tries=0
  while [ $tries -lt 60 ]; do
    tries=$((tries + 1))
    count=$(in_wine /tmp/stripectl.exe list 2>/dev/null | tr -d '\r' | grep -c 'writable$' || true)
    [ "$count" -eq "$1" ] && return 0
  done
  return 1
}

# The service the MSI installs, over Wine's HID stack: installed with the site file from
# SITESETTINGS, it starts at once and programs the reader attached: the gadget receives the
# nine reports, and it records the reader by its USB serial in ProgramData. Wine tells no
# service of devices arriving, so the path from an arrival is tested through the service's
# seam (fleet_test.cpp); this is the rest, through Wine. Uninstalled after, which stops it.
case_wine_service() {
  if [ ! -f /host/tmp/stripe.msi ]; then
    fail wine-service "no MSI was built"
    return
  fi
  { cat /cases/tarjex.ini; printf '[site]\r\ntag=2027-01\r\n'; } >/host/tmp/loja.ini
  timeout 60 reader_device record /dev/hidg1 9 >/tmp/wservice &
  recorder=$!
  in_wine msiexec /i 'Z:\tmp\stripe.msi' /qn 'SITESETTINGS=Z:\tmp\loja.ini' >/tmp/wout 2>&1
  code=$?
  wait $recorder
  data="/host/tmp/wine/prefix/drive_c/ProgramData/Cartavox Stripe"
  # The record comes just after the last report.
  reader_device wait-node "$data/readers.json" 30
  recorded=$(tr -d '\r' <"$data/readers.json" 2>/dev/null)
  # Wine's own bus gives its HID devices no USB parent, so no port path: shown, not judged.
  echo "wine service's record: $(echo "$recorded" | grep -o '"usb_path": "[^"]*"')" >>/results/seen
  in_wine msiexec /x 'Z:\tmp\stripe.msi' /qn >>/tmp/wout 2>&1
  if [ $code -eq 0 ] && cmp -s /tmp/expected /tmp/wservice &&
    echo "$recorded" | grep -qi '"key": "serial:CVX0001"' &&
    echo "$recorded" | grep -q '"by": "sync"' && echo "$recorded" | grep -q '"tag": "2027-01"'; then
    pass wine-service
  else
    fail wine-service "msiexec exit $code: $(tr -d '\r' </tmp/wout | grep -v '^+ ') received $(tr '\n' '|' </tmp/wservice); records $recorded"
  fi
}

# Two readers programmed at once, each receiving the whole example.
case_wine_program_all() {
  plug_reader 1 CVX0002
  reader_device wait-node /dev/hidg3 30 && reader_device wait-node /dev/hidraw3 60
  wine_readers 2 || { fail wine-program-all "Wine never listed the second reader"; return; }
  reader_device record /dev/hidg1 9 >/tmp/wreceived0 &
  first=$!
  reader_device record /dev/hidg3 9 >/tmp/wreceived1 &
  second=$!
  in_wine /tmp/stripectl.exe program 'Z:\tmp\tarjex.ini' --all >/tmp/wout 2>&1
  code=$?
  [ $code -eq 0 ] || kill $first $second 2>/dev/null
  wait $first
  wait $second
  if [ $code -eq 0 ] && cmp -s /tmp/expected /tmp/wreceived0 &&
    cmp -s /tmp/expected /tmp/wreceived1 && [ "$(grep -c 'Programação OK' /tmp/wout)" -eq 2 ]; then
    pass wine-program-all
  else
    fail wine-program-all "exit $code: $(tr -d '\r' </tmp/wout | grep -v '^+ ')"
  fi
}

# Of two readers programmed at once, the first unplugged in the middle: its failed write in
# Windows' words and never "Programação OK" for it; the other one programmed whole.
case_wine_unplug_programming() {
  reader_device record /dev/hidg1 3 >/dev/null &
  recorder=$!
  reader_device record /dev/hidg3 9 >/tmp/wreceived1 &
  other=$!
  in_wine /tmp/stripectl.exe program 'Z:\tmp\tarjex.ini' --all >/tmp/wout 2>&1 &
  programmer=$!
  wait $recorder
  unplug_reader 0 /dev/hidraw0 /dev/hidraw1 "$KEYBOARD"
  wait $programmer
  code=$?
  wait $other
  tr -d '\r' </tmp/wout | grep -v '^+ ' >/tmp/wlines
  echo "wine unplugged: exit $code, $(cat /tmp/wlines)" >>/results/seen
  if [ $code -ne 0 ] && grep -i 'cvx0001' /tmp/wlines | grep -q 'ERRO = ' &&
    ! grep -i 'cvx0001' /tmp/wlines | grep -q 'Programação OK' &&
    grep -i 'cvx0002' /tmp/wlines | grep -q 'Programação OK' && cmp -s /tmp/expected /tmp/wreceived1
  then
    pass wine-unplug-programming
  else
    fail wine-unplug-programming "exit $code: $(cat /tmp/wlines)"
  fi
}

# No reader at all: said so, exit 1.
case_wine_no_reader() {
  in_wine /tmp/stripectl.exe list >/tmp/wout 2>&1
  code=$?
  if [ $code -eq 1 ] && grep -q 'Dispositivo Não Encontrado' /tmp/wout; then
    pass wine-no-reader
  else
    fail wine-no-reader "exit $code: $(tr -d '\r' </tmp/wout | grep -v '^+ ')"
  fi
}

case_wine() {
  if ! wine_root; then
    fail wine-start "the host's root folder could not be mounted"
    return
  fi
  # Wine's bus finds the readers through udev, as on a desktop; it starts with none.
  unplug_reader 0 /dev/hidraw0 /dev/hidraw1 "$KEYBOARD"
  /lib/systemd/systemd-udevd --daemon
  udevadm trigger --action=add
  udevadm settle
  case_wine_start
  case_wine_no_reader
  replug_reader 0
  if wine_readers 1; then
    case_wine_list
    case_wine_program
    case_wine_service
    case_wine_program_all
    case_wine_unplug_programming
  else
    fail wine-list "Wine never took the reader plugged in"
  fi
  udevadm control --exit
}
