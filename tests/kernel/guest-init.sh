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

. /cases/gadget.sh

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
# stripe.only=systemd on the kernel's command line (STRIPE_KERNEL_ONLY) goes straight to the
# second life; stripe.only=browser too, where only the browser's cases run.
case " $(cat /proc/cmdline) " in
  *" stripe.only=systemd "* | *" stripe.only=browser "*) ;;
  *) . /cases/cases.sh ;;
esac

echo done >/results/done
. /cases/systemd_boot.sh
boot_systemd
echo "FAIL systemd-boot: this machine's root folder could not be booted ($(at) s)" >>/results/report
sync
poweroff -f
