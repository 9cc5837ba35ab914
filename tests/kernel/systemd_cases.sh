#!/bin/sh
# The guest's second life, with systemd as PID 1 (systemd_boot.sh): this machine's own root
# folder with the package unpacked over it as dpkg unpacks it, and these cases run as a unit
# of that systemd once it is up. No reader is plugged in when they begin; the USB gadget's
# two readers are plugged in and out here, and the package's rule and unit do the rest with
# no command typed: the unit starts for a reader's programming interface that appears, only
# where the site file is.
export PATH=/usr/bin:/bin:/usr/sbin:/sbin:/cases
exec >>/results/log 2>&1
set -x
. /cases/gadget.sh
at() { cut -d' ' -f1 /proc/uptime; }
pass() { echo "PASS $1 ($(at) s)" >>/results/report; }
# A failure also leaves what systemd says of the units, and the journal's end, in the log.
fail() {
  echo "FAIL $1: $2 ($(at) s)" >>/results/report
  systemctl status --no-pager -l 'cartavox-stripe-sync@*'
  ls -ln /dev/hidraw*
  journalctl -q -b --no-pager -n 60
}
seen() { echo "$*" >>/results/seen; }

sed 's/^00 //' /cases/worked_example_reports.txt >/tmp/expected
site=/etc/cartavox-stripe/site.ini
records=/var/lib/cartavox-stripe/readers.json

# Reader $1 (port) with serial $2 plugged in: made the first time, bound again after.
attach_reader() {
  if [ -d "/sys/kernel/config/usb_gadget/reader$1/configs/c.1" ]; then
    echo "dummy_udc.$1" >"/sys/kernel/config/usb_gadget/reader$1/UDC"
  else
    plug_reader "$1" "$2"
  fi
}
# The programming interface's hidraw node of the reader with serial $1, by the kernel's own
# record of it, once the reader is there.
programming_node() { reader_device wait-programming "$1" 30; }
# Now, in microseconds of the guest's uptime, as systemd stamps its units.
now_us() { awk '{ printf "%d", $1 * 1000000 }' /proc/uptime; }
# Waits until unit $1's condition was checked at $2 (now_us) or later, and the run that
# followed, if any, has ended.
unit_done() {
  tries=0
  while [ $tries -lt 600 ]; do
    if [ "$(systemctl show -P ConditionTimestampMonotonic "$1")" -ge "$2" ]; then
      case $(systemctl show -P ActiveState "$1") in inactive | failed) return 0 ;; esac
    fi
    tries=$((tries + 1))
    sleep 0.1
  done
  return 1
}
# The lines stripectl wrote to the journal this boot for the package's units (each reader's
# line says ", serial ").
unit_lines() { journalctl -q -b -o cat -u 'cartavox-stripe-sync@*' | grep -e ', serial '; }
# How many of them there are now.
lines_now() { unit_lines | grep -c ''; }
# The lines written since there were $1, once at least $2 more (1 unless given) are there: a
# run's last line can reach the journal after systemd saw its process end.
lines_since() {
  tries=0
  while [ $tries -lt 100 ] && [ "$(lines_now)" -lt $(($1 + ${2:-1})) ]; do
    tries=$((tries + 1))
    sleep 0.2
  done
  unit_lines | tail -n +$(($1 + 1))
}

# The package configured as dpkg configures it on a running system: its group, its records'
# folder, its unit known to systemd, its rule applied.
case_unit_installed() {
  sh /cases/postinst configure
  folder=$(stat -c '%a %U %G' /var/lib/cartavox-stripe 2>&1)
  exposure=$(systemd-analyze security --no-pager cartavox-stripe-sync@hidraw1.service 2>&1 |
    sed -n 's/.*Overall exposure level for [^:]*: //p')
  seen "unit: systemd-analyze security says $exposure"
  if getent group cartavox-bench >/dev/null && [ "$folder" = "2775 root cartavox-bench" ] &&
    systemctl cat cartavox-stripe-sync@hidraw1.service >/dev/null && [ -n "$exposure" ]; then
    pass unit-installed
  else
    fail unit-installed "records' folder: $folder; exposure: $exposure"
  fi
}

# No site file: the reader plugged in is left alone, by the unit's own condition.
case_unit_no_site_file() {
  since=$(now_us)
  attach_reader 0 CVX0001
  node=$(programming_node CVX0001) || { fail unit-no-site-file "no programming node"; return; }
  unit_done "cartavox-stripe-sync@$node.service" "$since"
  ended=$?
  condition=$(systemctl show -P ConditionResult "cartavox-stripe-sync@$node.service")
  reports=$(reader_device pending /dev/hidg1 | grep -c '')
  if [ $ended -eq 0 ] && [ "$condition" = no ] && [ "$reports" -eq 0 ] && [ ! -e $records ]; then
    pass unit-no-site-file
  else
    fail unit-no-site-file "ended $ended, condition $condition, $reports reports"
  fi
  unplug_reader 0 "/dev/$node"
}

# The site file in place: a reader plugged in is programmed by the unit, as a user of its own
# in the bench's group, with one journal line; plugged in again, programmed again. Then the
# inventory says "current" and sync has nothing to do.
case_unit_plugged() {
  mkdir -p /etc/cartavox-stripe
  { cat /cases/tarjex.ini; printf '[site]\r\ntag=2027-01\r\n'; } >$site
  before=$(lines_now)
  since=$(now_us)
  began=$(at)
  attach_reader 0 CVX0001
  timeout 60 reader_device record /dev/hidg1 9 >/tmp/received
  ended=$(at)
  node=$(programming_node CVX0001)
  unit_done "cartavox-stripe-sync@$node.service" "$since"
  # When systemd saw the node appear: the unit's own start.
  appeared=$(systemctl show -P ActiveEnterTimestampMonotonic \
    "$(systemd-escape --path --suffix=device "$(readlink -f "/sys/class/hidraw/$node")")")
  seen "unit: from the plug to the last report in $(awk -v a="$began" -v b="$ended" \
    'BEGIN { printf "%.2f s, %.2f x the 0.80 s of its pauses", b - a, (b - a) / 0.8 }');" \
    "from the node appearing, $(awk -v a="$appeared" -v b="$ended" \
      'BEGIN { printf "%.2f x", (b - a / 1000000) / 0.8 }')"
  first=$(lines_since "$before")
  owner=$(stat -c '%u %G %a' $records)
  result=$(systemctl show -P Result "cartavox-stripe-sync@$node.service")

  before=$(lines_now)
  since=$(now_us)
  unplug_reader 0 "/dev/$node"
  attach_reader 0 CVX0001
  timeout 60 reader_device record /dev/hidg1 9 >/tmp/received2
  node=$(programming_node CVX0001)
  unit_done "cartavox-stripe-sync@$node.service" "$since"
  second=$(lines_since "$before")
  inventory=$(stripectl inventory --json)
  check=$(stripectl sync --check --json)
  check_code=$?
  expected_line="/dev/$node: usb 1-1, serial CVX0001: *, programmed; site.ini sha256 $(sha256sum $site | cut -c1-12), tag 2027-01"
  # A user of its own: systemd's dynamic users are numbered from 61184 to 65519.
  uid=${owner%% *}
  # shellcheck disable=SC2254
  case "$first" in $expected_line) line=yes ;; *) line=no ;; esac
  if cmp -s /tmp/expected /tmp/received && cmp -s /tmp/expected /tmp/received2 &&
    [ "$line" = yes ] && [ "$(echo "$second" | grep -c ', programmed;')" -eq 1 ] &&
    [ "$uid" -ge 61184 ] && [ "$uid" -le 65519 ] && [ "${owner#* }" = "cartavox-bench 664" ] &&
    [ "$result" = success ] &&
    echo "$inventory" | grep -q '"state": "current"' && [ $check_code -eq 0 ] &&
    echo "$check" | grep -q '"result":"ok"'; then
    pass unit-plugged
  else
    fail unit-plugged "received $(tr '\n' '|' </tmp/received) then $(tr '\n' '|' </tmp/received2); journal: $first / $second; records $owner; result $result; inventory $inventory; check $check_code $check"
  fi
}

# IT changes the site file: the inventory says "other", sync --check says what it would do
# and programs nothing, sync programs the reader ("changed"), and a second sync does nothing
# ("ok").
case_unit_site_changed() {
  { cat /usr/lib/cartavox-stripe/tarjex2.ini; printf '[site]\r\ntag=2027-02\r\n'; } >$site
  inventory=$(stripectl inventory --json)
  check=$(stripectl sync --check --json)
  check_code=$?
  checked=$(reader_device pending /dev/hidg1 | grep -c '')
  timeout 60 reader_device record /dev/hidg1 9 >/tmp/synced &
  recorder=$!
  synced=$(stripectl sync --json)
  sync_code=$?
  wait $recorder
  again=$(stripectl sync --json)
  again_code=$?
  after=$(reader_device pending /dev/hidg1 | grep -c '')
  if echo "$inventory" | grep -q '"state": "other"' && [ $check_code -eq 4 ] &&
    echo "$check" | grep -q '"action":"would program"' && [ "$checked" -eq 0 ] &&
    [ $sync_code -eq 4 ] && echo "$synced" | grep -q '"result":"changed"' &&
    [ "$(grep -c '' /tmp/synced)" -eq 9 ] && ! cmp -s /tmp/expected /tmp/synced &&
    [ $again_code -eq 0 ] && echo "$again" | grep -q '"result":"ok"' && [ "$after" -eq 0 ]; then
    pass unit-site-changed
  else
    fail unit-site-changed "synced $(tr '\n' '|' </tmp/synced); inventory $inventory; check $check_code $check ($checked reports); sync $sync_code $synced ($(grep -c '' /tmp/synced) reports); again $again_code $again ($after reports)"
  fi
  { cat /cases/tarjex.ini; printf '[site]\r\ntag=2027-01\r\n'; } >$site
}

# docs/fleet.md's playbook, as it is written there, run by Debian's Ansible on this machine,
# twice in one run (its play played again: one start of Ansible, which this emulation makes
# slow): the first brings the reader (programmed with another file just before) to the site
# file and says the sync changed; the second changes nothing.
case_unit_ansible() {
  if ! command -v ansible-playbook >/dev/null; then
    fail unit-ansible "no ansible-playbook on this machine"
    return
  fi
  mkdir -p /tmp/ansible
  awk '/^```yaml$/ { on = 1; next } /^```$/ { on = 0 } on' /cases/fleet.md >/tmp/ansible/play.yml
  cat /tmp/ansible/play.yml /tmp/ansible/play.yml >/tmp/ansible/twice.yml
  cp $site /tmp/ansible/loja.ini
  printf '[tills]\nlocalhost ansible_connection=local ansible_python_interpreter=/usr/bin/python3\n' \
    >/tmp/ansible/inventory
  stripectl program /usr/lib/cartavox-stripe/tarjex2.ini >/dev/null 2>&1 &
  timeout 60 reader_device record /dev/hidg1 9 >/dev/null
  wait
  timeout 60 reader_device record /dev/hidg1 9 >/tmp/ansible/received &
  recorder=$!
  # Root already: no sudo to become it.
  out=$(HOME=/tmp/ansible ANSIBLE_NOCOLOR=1 ANSIBLE_GATHERING=explicit \
    ANSIBLE_LOCAL_TEMP=/tmp/ansible/local ANSIBLE_REMOTE_TEMP=/tmp/ansible/remote \
    timeout 300 ansible-playbook -i /tmp/ansible/inventory -e ansible_become=false \
    /tmp/ansible/twice.yml 2>&1)
  code=$?
  wait $recorder
  # What each play's sync task said: "changed:" then "ok:".
  syncs=$(echo "$out" | awk '/^TASK \[Every attached reader at them\]/ { getline; printf "%s ", $1 }')
  if [ $code -eq 0 ] && cmp -s /tmp/expected /tmp/ansible/received &&
    [ "$syncs" = "changed: ok: " ] && echo "$out" | grep -q '^localhost *: .*changed=1 .*failed=0'; then
    pass unit-ansible
  else
    fail unit-ansible "exit $code, the syncs said: $syncs; received $(tr '\n' '|' </tmp/ansible/received); $(echo "$out" | tail -n 20)"
  fi
}

# Two readers plugged in together: each programmed by its own unit.
case_unit_two_readers() {
  node0=$(programming_node CVX0001)
  unplug_reader 0 "/dev/$node0"
  before=$(lines_now)
  since=$(now_us)
  attach_reader 0 CVX0001
  attach_reader 1 CVX0002
  # The gadget keeps the first reports the host writes until they are read.
  reader_device wait-node /dev/hidg3 30
  timeout 60 reader_device record /dev/hidg1 9 >/tmp/both0 &
  recorder0=$!
  timeout 60 reader_device record /dev/hidg3 9 >/tmp/both1 &
  recorder1=$!
  wait $recorder0 $recorder1
  node1=$(programming_node CVX0002)
  node0=$(programming_node CVX0001)
  unit_done "cartavox-stripe-sync@$node0.service" "$since"
  unit_done "cartavox-stripe-sync@$node1.service" "$since"
  lines=$(lines_since "$before" 2)
  if cmp -s /tmp/expected /tmp/both0 && cmp -s /tmp/expected /tmp/both1 &&
    echo "$lines" | grep -q "serial CVX0001: .*, programmed;" &&
    echo "$lines" | grep -q "serial CVX0002: .*, programmed;"; then
    pass unit-two-readers
  else
    fail unit-two-readers "received $(tr '\n' '|' </tmp/both0) and $(tr '\n' '|' </tmp/both1); $lines"
  fi
}

# A reader pulled out after three of its nine reports: its run ends and says so, and its
# record says "unplugged".
case_unit_unplugged() {
  node=$(programming_node CVX0002)
  unplug_reader 1 "/dev/$node"
  before=$(lines_now)
  since=$(now_us)
  attach_reader 1 CVX0002
  timeout 60 reader_device record /dev/hidg3 3 >/dev/null
  node=$(programming_node CVX0002)
  unplug_reader 1 "/dev/$node"
  unit_done "cartavox-stripe-sync@$node.service" "$since"
  lines=$(lines_since "$before")
  if echo "$lines" | grep -q "serial CVX0002: .*, unplugged;" &&
    grep -q '"result": "unplugged"' $records; then
    pass unit-unplugged
  else
    fail unit-unplugged "$lines; $(cat $records)"
  fi
}

# Plugs reader $1 (serial $2, its reports at $3) in and out $4 times, each plug programmed
# whole before the next; how many were, in /tmp/burst$1.
plug_burst() {
  whole=0
  while [ "$whole" -lt "$4" ]; do
    attach_reader "$1" "$2"
    timeout 60 reader_device record "$3" 9 >"/tmp/burst-reports$1" || break
    cmp -s /tmp/expected "/tmp/burst-reports$1" || break
    whole=$((whole + 1))
    unplug_reader "$1" "/dev/$(programming_node "$2")"
  done
  echo "$whole" >"/tmp/burst$1"
}

# A burst of plugs and unplugs, as loose cables make, on both readers at once: every plug
# programmed whole, once; no unit left failed, nothing left running.
case_unit_burst() {
  unplug_reader 0 "/dev/$(programming_node CVX0001)"
  before=$(lines_now)
  began=$(at)
  plugs=50
  plug_burst 0 CVX0001 /dev/hidg1 $((plugs / 2)) &
  plug_burst 1 CVX0002 /dev/hidg3 $((plugs / 2)) &
  wait
  burst=$(($(cat /tmp/burst0) + $(cat /tmp/burst1)))
  # The last runs end after their readers are gone; their units, bound to the nodes, go too.
  tries=0
  while [ $tries -lt 300 ] && pgrep -x stripectl >/dev/null; do
    tries=$((tries + 1))
    sleep 0.1
  done
  handled=$(lines_since "$before" "$burst" | grep -c 'serial CVX000[12]: .*, programmed;')
  failed=$(systemctl list-units --failed --all --plain --no-legend 'cartavox-stripe-sync@*' | grep -c '')
  left=$(pgrep -c stripectl)
  seen "unit: $burst of $plugs plugs (half on each of two readers at once) programmed whole in" \
    "$(awk -v a="$began" -v b="$(at)" 'BEGIN { printf "%.0f", b - a }') s, $handled journal" \
    "lines said programmed"
  if [ "$burst" -eq "$plugs" ] && [ "$handled" -eq "$plugs" ] && [ "$failed" -eq 0 ] &&
    [ "$left" -eq 0 ]; then
    pass unit-burst
  else
    fail unit-burst "$burst of $plugs plugs programmed whole, $handled said programmed, $failed units failed, $left still running; $(unit_lines | tail -n 3)"
  fi
}

# Chromium on this root, as a till's browser: the configurator's page, served by the package's
# own stripectl web, programs the gadget reader over WebHID, the reader allowed for the page's
# origin by the managed policy IT sets (no chooser). No site file: the unit leaves it be.
case_browser_program() {
  if [ ! -x /usr/bin/chromium ] || [ ! -d /results/web/node_modules ]; then
    fail browser-program "no Chromium or Playwright on this root"
    return
  fi
  rm -f "$site"
  mkdir -p /etc/chromium/policies/managed
  printf '%s\n' '{"WebHidAllowDevicesForUrls": [{"devices": [{"vendor_id": 4617, "product_id": 1281}], "urls": ["http://localhost:8731"]}]}' \
    >/etc/chromium/policies/managed/cartavox-stripe.json
  attach_reader 0 CVX0001
  programming_node CVX0001 >/dev/null
  stripectl web >/tmp/web.out 2>&1 &
  server=$!
  reader_device record /dev/hidg1 9 /tmp/bgaps >/tmp/breceived &
  recorder=$!
  began=$(at)
  said=$(HOME=/tmp timeout 400 node /results/web/real_reader.js http://localhost:8731/stripeprog.html 2>&1)
  ended=$(at)
  kill $recorder $server 2>/dev/null
  wait $recorder $server
  first_to_last=$(awk '{ sum += $1 } END { printf "%.2f", sum / 1000 }' /tmp/bgaps)
  seen "browser: Chromium's page $(echo "$said" | tr '\n' ';') in $(awk -v a="$began" -v b="$ended" 'BEGIN { printf "%.0f", b - a }') s; received $(tr '\n' '|' </tmp/breceived) gaps (ms) $(tr '\n' ' ' </tmp/bgaps)"
  seen "browser: a programming run from the page in $first_to_last s at the gadget, $(awk -v t="$first_to_last" 'BEGIN { printf "%.2f", t / 0.8 }') x the 0.80 s of its pauses"
  if echo "$said" | grep -q '^said: Programação OK$' && cmp -s /tmp/expected /tmp/breceived &&
    [ "$(wc -l </tmp/bgaps)" -eq 8 ] && [ "$(sort -n /tmp/bgaps | head -n 1)" -ge 99 ]; then
    pass browser-program
  else
    fail browser-program "$(echo "$said" | tr '\n' ' ') received $(tr '\n' '|' </tmp/breceived); $(cat /tmp/web.out)"
  fi
}

# The tester's page at a bench: Chromium on a Wayland desktop (Weston on the guest's display,
# its keyboard every keyboard of the seat, the reader's among them), "Trilha 2" clicked, the
# preset programmed over WebHID, then the reader itself types the test card, through the
# kernel, libinput and the compositor, into the memo that has the keyboard. No chooser: the
# managed policy of browser-program allows the reader. A test the emulation spoiled (keys
# dropped or held back while this machine falls behind) is begun again, up to four tests in all.
case_browser_tester() {
  if [ ! -x /usr/bin/weston ] || [ ! -d /results/web/node_modules ]; then
    fail browser-tester "no Weston, Chromium or Playwright on this root"
    return
  fi
  # The second reader, whose keyboard has typed nothing yet in either life: the first's may
  # still hold a report of a card the first life's cases stopped typing.
  unplug_reader 0
  attach_reader 1 CVX0002
  programming_node CVX0002 >/dev/null
  export XDG_RUNTIME_DIR=/run/bench-desktop
  mkdir -p -m 0700 "$XDG_RUNTIME_DIR"
  # A bench's desktop, with its keyboard and no keyboard on the screen: Weston's own input
  # method would take the keys whenever the memo has the focus. The compositor comes first
  # for the processor, as desktops put theirs, so that it reads the keyboard while the
  # browser draws (the kernel drops what a reader it starves does not read).
  printf '[input-method]\npath=\n' >/tmp/weston.ini
  nice -n -10 weston --config=/tmp/weston.ini --backend=drm-backend.so --use-pixman --tty=2 \
    --shell=kiosk-shell.so --socket=wayland-1 --idle-time=0 --log=/tmp/weston.log &
  compositor=$!
  if ! reader_device wait-node "$XDG_RUNTIME_DIR/wayland-1" 60; then
    fail browser-tester "Weston did not start: $(tail -n 5 /tmp/weston.log)"
    kill $compositor 2>/dev/null
    return
  fi
  stripectl web >/tmp/web.out 2>&1 &
  server=$!
  # The preset's nine reports for each test begun (at most four).
  reader_device record /dev/hidg3 36 >/tmp/treceived &
  recorder=$!
  began=$(at)
  said=$(HOME=/tmp WAYLAND_DISPLAY=wayland-1 timeout 300 node /results/web/real_tester.js \
    http://localhost:8731/stripetest.html "reader_device type /dev/hidg2 '$TRACK2\\r' 10" 2>&1)
  ended=$(at)
  kill $recorder $server $compositor 2>/dev/null
  wait $recorder $server $compositor
  memo=$(echo "$said" | sed -n 's/^memo: //p')
  seen "browser: the tester's page, the reader typing into it, in $(awk -v a="$began" -v b="$ended" 'BEGIN { printf "%.0f", b - a }') s ($(grep -c -i 'input.method\|weston-keyboard' /tmp/weston.log) lines of Weston's on input methods): $(echo "$said" | tr '\n' ';')"
  reports=$(grep -c '' /tmp/treceived)
  if [ "$memo" = "$TRACK2_TRANSCRIPT" ] && [ "$reports" -ge 9 ] && [ $((reports % 9)) -eq 0 ]; then
    pass browser-tester
  else
    fail browser-tester "$(echo "$said" | tr '\n' '|') received $reports reports; $(grep -i -e lagging -e dropped -e 'kernel bug' /tmp/weston.log | tail -n 5 | tr '\n' ' ') $(tail -n 5 /tmp/weston.log | tr '\n' ' ')"
  fi
}

# This unit is the boot's last: basic.target is up, udev has taken the devices there.
seen "unit: the cases began at $(at) s of the guest's uptime"
case " $(cat /proc/cmdline) " in
  *" stripe.only=browser "*) ;;
  *)
    case_unit_installed
    case_unit_no_site_file
    case_unit_plugged
    case_unit_site_changed
    case_unit_ansible
    case_unit_two_readers
    case_unit_unplugged
    case_unit_burst
    ;;
esac
case_browser_program
case_browser_tester
echo done >/results/systemd-done
