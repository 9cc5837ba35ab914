# The guest's second life, sourced by its init once the first life's cases are done: this
# machine's root folder (read-only, over 9p) under a layer in memory, the package unpacked
# over it as dpkg unpacks it (not yet configured: systemd_cases.sh configures it as dpkg
# would on a running system), booted with its own systemd as PID 1. The cases run as a unit
# of that systemd, which powers the guest off when they end, either way, or when booting
# takes too long.
boot_systemd() {
  # Nothing of the first life is left running (Wine's server, udev), and no reader is plugged
  # in: the cases plug them in.
  kill -9 -1 2>/dev/null
  for gadget in /sys/kernel/config/usb_gadget/reader*; do
    [ -e "$gadget/UDC" ] && echo "" >"$gadget/UDC" 2>/dev/null
  done
  modprobe overlay || return 1
  # A display for the second life's desktop (Weston), whose keyboard is the reader's.
  modprobe virtio_gpu || return 1
  mkdir -p /host /layer /newroot
  if ! grep -q ' /host 9p ' /proc/mounts; then
    mount -t 9p -o trans=virtio,version=9p2000.L,ro,cache=loose,msize=524288 hostroot /host ||
      return 1
  fi
  mount -t tmpfs -o mode=0755 tmpfs /layer
  mkdir -p /layer/upper /layer/work
  mount -t overlay overlay -o lowerdir=/host,upperdir=/layer/upper,workdir=/layer/work /newroot ||
    return 1
  # As dpkg installs: preinst, then the files.
  chroot /newroot /bin/sh -s install </cases/preinst || return 1
  cp -a /package/. /newroot/
  mkdir -p /newroot/cases /newroot/results
  cp /cases/* /usr/bin/reader_device /newroot/cases/

  units=/newroot/etc/systemd/system
  mkdir -p "$units"
  cat >"$units/kernel-cases.target" <<'UNIT'
[Unit]
Description=The kernel tier's cases
Requires=basic.target kernel-cases.service
After=basic.target kernel-cases.service
AllowIsolate=yes
JobTimeoutSec=600
JobTimeoutAction=poweroff-force
UNIT
  cat >"$units/kernel-cases.service" <<'UNIT'
[Unit]
Description=The kernel tier's cases under systemd
After=basic.target systemd-udevd.service systemd-udev-trigger.service systemd-journald.service
SuccessAction=poweroff-force
FailureAction=poweroff-force

[Service]
Type=oneshot
ExecStart=/bin/sh /cases/systemd_cases.sh
TimeoutStartSec=600
UNIT
  ln -sf kernel-cases.target "$units/default.target"
  # A machine of its own: its identity made at boot.
  rm -f /newroot/etc/machine-id

  mount --move /results /newroot/results
  for folder in dev proc sys; do mount --move "/$folder" "/newroot/$folder"; done
  exec switch_root /newroot /lib/systemd/systemd
}
