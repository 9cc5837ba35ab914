#!/bin/sh
# Builds a hidraw class folder in $1 that holds one reader with an 8-byte output report,
# whose node is the regular file /dev/shm/stripe-demo-reader. Bound over /sys/class/hidraw
# in a private mount namespace, it lets the real programs find "a reader" on any machine.
set -eu
tree=$1
vendor=$(printf '%08X' "$2")
mkdir -p "$tree/hidraw0/device"
printf 'MAJOR=243\nMINOR=0\nDEVNAME=shm/stripe-demo-reader\n' > "$tree/hidraw0/uevent"
printf 'DRIVER=hid-generic\nHID_ID=0003:%s:00000501\nHID_NAME=Demo Reader\n' "$vendor" \
  > "$tree/hidraw0/device/uevent"
# Vendor page, 8 input bytes, 7 output bytes: an output report of 8 with the ID byte.
printf '\006\000\377\011\001\241\001\165\010\225\010\201\002\225\007\221\002\300' \
  > "$tree/hidraw0/device/report_descriptor"
: > /dev/shm/stripe-demo-reader
