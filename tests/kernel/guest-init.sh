#!/bin/sh
# PID 1 of the kernel tier's virtual machine: brings up the shared results folder and the
# USB gadget that plays the reader, runs the cases, and powers off.
export PATH=/usr/bin:/bin:/sbin
mount -t proc proc /proc
mount -t sysfs sys /sys
mount -t devtmpfs dev /dev
modprobe virtio_pci
modprobe 9pnet_virtio
modprobe 9p
mount -t 9p -o trans=virtio,version=9p2000.L results /results
exec >/results/log 2>&1
set -x

modprobe configfs
mount -t configfs none /sys/kernel/config
# Two ports, for the cases that need two readers.
modprobe dummy_hcd num=2
modprobe libcomposite
modprobe usb_f_hid
modprobe usbhid
modprobe hid-generic
modprobe evdev

# A reader on UDC $1 with serial $2: interface 0 the keyboard that types, interface 1 the
# one that takes programming reports; hidgN numbered in that order.
plug_reader() {
  gadget=/sys/kernel/config/usb_gadget/reader$1
  mkdir -p "$gadget"
  echo 0x1209 >"$gadget/idVendor"
  echo 0x0501 >"$gadget/idProduct"
  mkdir -p "$gadget/strings/0x409"
  echo "$2" >"$gadget/strings/0x409/serialnumber"
  echo Cartavox >"$gadget/strings/0x409/manufacturer"
  echo "Leitor USB" >"$gadget/strings/0x409/product"
  for function in keyboard programming; do
    mkdir -p "$gadget/functions/hid.$function"
    if [ "$function" = keyboard ]; then
      echo 1 >"$gadget/functions/hid.$function/protocol"
      echo 1 >"$gadget/functions/hid.$function/subclass"
    fi
    echo 8 >"$gadget/functions/hid.$function/report_length"
    reader_device descriptor "$function" >"$gadget/functions/hid.$function/report_desc"
  done
  mkdir -p "$gadget/configs/c.1"
  ln -s "$gadget/functions/hid.keyboard" "$gadget/configs/c.1/"
  ln -s "$gadget/functions/hid.programming" "$gadget/configs/c.1/"
  echo "dummy_udc.$1" >"$gadget/UDC"
}
# Unplugs reader $1 and waits until the host has let go of its nodes ($2 and on).
unplug_reader() {
  echo "" >"/sys/kernel/config/usb_gadget/reader$1/UDC"
  shift
  for node in "$@"; do reader_device wait-gone "$node" 60; done
}

plug_reader 0 CVX0001
reader_device wait-node /dev/hidraw0 60
reader_device wait-node /dev/hidraw1 60
cut -d' ' -f1 /proc/uptime >/results/booted

: >/results/report
# Each line says when it was written (the guest's uptime), so that the time each case takes
# shows in the report.
at() { cut -d' ' -f1 /proc/uptime; }
pass() { echo "PASS $1 ($(at) s)" >>/results/report; }
fail() { echo "FAIL $1: $2 ($(at) s)" >>/results/report; }
. /cases/cases.sh

echo done >/results/done
sync
poweroff -f
