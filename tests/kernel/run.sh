#!/bin/sh
# The kernel tier: Debian 12's own kernel in a virtual machine (QEMU, software emulation, no
# KVM needed) plays host and reader at once. dummy_hcd, libcomposite and usb_f_hid make a
# composite USB HID gadget with the reader's IDs; the guest's real usbhid and hid-generic
# enumerate it; stripectl runs against it and the device side records what arrived. Each
# case writes PASS or FAIL lines into a folder shared with this machine (9p over virtio).
#
# Then the guest boots this machine's root folder with the package over it and systemd as its
# init (systemd_boot.sh), and the package's rule and unit are judged there.
#
# Usage: tests/kernel/run.sh BUILD_DIR; STRIPE_KERNEL_ONLY=systemd for the second life
# alone, STRIPE_KERNEL_ONLY=browser for its browser's cases alone. The kernel package is
# downloaded (never installed) into the cache folder outside the work tree, with the packages
# apt fetches.
set -eu
cd "$(dirname "$0")/../.."
build=${1:-build}
here=tests/kernel

cache=${STRIPE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/cartavox-stripe}/kernel
mkdir -p "$cache"
started=$(date +%s)

# Debian 12's kernel, the version linux-image-amd64 points at today.
package=$(apt-cache depends linux-image-amd64 | awk '/Depends: linux-image-/ { print $2; exit }')
version=${package#linux-image-}
unpacked=$cache/$package
if [ ! -f "$unpacked/boot/vmlinuz-$version" ]; then
  echo "kernel tier: fetching $package (once; kept in $cache)"
  # Only the version in use is kept.
  rm -rf "$cache"/linux-image-* "$cache"/*.deb
  (cd "$cache" && apt-get download -q "$package" 2>&1 | grep -v '^W: Download is performed unsandboxed' || true)
  dpkg-deb -x "$cache/${package}"_*.deb "$unpacked"
  rm -f "$cache"/*.deb
  depmod -b "$unpacked" "$version"
fi

# The initramfs: busybox, the modules the gadget and the host side need (with what they
# depend on), the programs under test with their libraries, the cases and their data.
root=$(mktemp -d)
results=$(mktemp -d)
chmod 0755 "$root" "$results"
trap 'rm -rf "$root" "$results"' EXIT
mkdir -p "$root/bin" "$root/sbin" "$root/usr/bin" "$root/lib/modules/$version" "$root/cases" \
  "$root/proc" "$root/sys" "$root/dev" "$root/tmp" "$root/results" "$root/etc"
cp /bin/busybox "$root/bin/busybox"
for applet in $("$root/bin/busybox" --list); do
  [ -e "$root/bin/$applet" ] || ln -s busybox "$root/bin/$applet"
done
modules=$unpacked/lib/modules/$version
for module in virtio_pci 9pnet_virtio 9p configfs dummy_hcd libcomposite usb_f_hid usbhid \
  hid-generic evdev uhid uinput overlay virtio-gpu; do
  awk -v m="/$module.ko:" 'index($1, m) { sub(":", "", $1); for (i = 1; i <= NF; i++) print $i }' \
    "$modules/modules.dep"
done | sort -u | while read -r file; do
  mkdir -p "$root/lib/modules/$version/$(dirname "$file")"
  cp "$modules/$file" "$root/lib/modules/$version/$file"
done
cp "$modules"/modules.dep "$modules"/modules.alias "$modules"/modules.order \
  "$modules"/modules.builtin "$root/lib/modules/$version/"

for program in stripectl reader_device configurator_click tester_click; do
  cp "$build/bin/$program" "$root/usr/bin/$program"
done
# Qt's offscreen platform and the fonts the window draws with.
plugins=/usr/lib/x86_64-linux-gnu/qt6/plugins
mkdir -p "$root$plugins/platforms" "$root/usr/share/fonts/truetype"
cp "$plugins/platforms/libqoffscreen.so" "$root$plugins/platforms/"
cp -a /etc/fonts "$root/etc/fonts"
cp -a /usr/share/fonts/truetype/liberation2 "$root/usr/share/fonts/truetype/"
# udev as the desktop runs it, with the project's rule, for the station and the rule's tags.
cp /usr/bin/udevadm "$root/usr/bin/udevadm"
mkdir -p "$root/lib/systemd" "$root/usr/lib/udev/rules.d" "$root/run"
ln -s /usr/bin/udevadm "$root/lib/systemd/systemd-udevd"
cp "$build/packaging/70-cartavox.rules" "$root/usr/lib/udev/rules.d/"
# The dynamic programs' libraries and loader, where they are on this machine.
for program in "$build/bin/stripectl" "$build/bin/configurator_click" "$build/bin/tester_click" \
  /usr/bin/udevadm \
  "$plugins/platforms/libqoffscreen.so"; do
  ldd "$program" | awk '/=> \// { print $3 } /^\t\/lib/ { print $1 }'
done | sort -u | while read -r lib; do
  mkdir -p "$root$(dirname "$lib")"
  cp -L "$lib" "$root$lib"
done
cp "$here/guest-init.sh" "$root/init"
cp "$here/gadget.sh" "$here/cases.sh" "$here/virtual_cases.sh" "$here/wine_cases.sh" \
  "$here/systemd_boot.sh" "$here/systemd_cases.sh" "$root/cases/"
# The package for the guest's second life, with systemd (systemd_boot.sh): its files as the
# .deb holds them, and the scripts dpkg runs before unpacking it and to configure it.
DESTDIR="$root/package" cmake --install "$build" --prefix /usr >/dev/null
cp "$build/packaging/preinst" "$build/packaging/postinst" "$root/cases/"
cp tests/data/tarjex.ini tests/data/worked_example_reports.txt docs/fleet.md "$root/cases/"
# The page's own driver and Playwright (tests/web, after npm ci), for Chromium in the second
# life: shared, not copied into the first life's memory.
if [ -d tests/web/node_modules ]; then
  mkdir -p "$results/web"
  cp -r tests/web/node_modules tests/web/page_rig.js tests/web/fake_hid.js \
    tests/web/fake_desktop.js tests/web/real_reader.js tests/web/real_tester.js "$results/web/"
fi
chmod 0755 "$root/init"
# nobody, outside every group; bench, a technician the administrator put in the bench's group.
printf 'root:x:0:0:root:/root:/bin/sh\nnobody:x:65534:65534:nobody:/nonexistent:/bin/sh\nbench:x:1000:65534:bench:/tmp:/bin/sh\n' \
  >"$root/etc/passwd"
printf 'root:x:0:\nnogroup:x:65534:\ncartavox-bench:x:999:bench\n' >"$root/etc/group"
(cd "$root" && find . | cpio -o -H newc --quiet | gzip -1) >"$cache/initramfs.gz"
ready=$(date +%s)

# The Windows build's stripectl.exe, with a Wine prefix made here before boot: the guest runs
# this machine's Wine over its own kernel's readers (see wine_cases.sh).
windows=${STRIPE_WINDOWS_BUILD:-build-windows}
wine_ready=$ready
wine_share=
if [ -f "$windows/bin/stripectl.exe" ]; then
  mkdir -p "$results/wine"
  cp "$windows/bin/stripectl.exe" "$results/wine/"
  # The MSI, for its service under Wine (wine_cases.sh), where the Windows packages were made.
  for msi in "$windows"/package/*-x64.msi; do
    if [ -f "$msi" ]; then cp "$msi" "$results/wine/stripe.msi"; fi
  done
  # Some 700 MB (Wine 8 puts its DLLs themselves into system32): shared, not copied in.
  prefix=$(mktemp -d)
  trap 'rm -rf "$root" "$results" "$prefix"' EXIT
  WINEPREFIX="$prefix/prefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree=;mshtml=" \
    wineboot --init >/dev/null 2>&1 || true
  # Wine 8's bus reads hidraw nodes only when its SDL bus, which would take the game
  # controllers alone, is off.
  WINEPREFIX="$prefix/prefix" WINEDEBUG=-all wine reg add \
    'HKLM\System\CurrentControlSet\Services\winebus' /v 'Enable SDL' /t REG_DWORD /d 0 /f \
    >/dev/null 2>&1
  WINEPREFIX="$prefix/prefix" wineserver -w
  wine_ready=$(date +%s)
  wine_share="-virtfs local,path=$prefix/prefix,mount_tag=wineprefix,security_model=none,id=wineprefix"
else
  echo "kernel tier: no $windows/bin/stripectl.exe; the Windows cases are left out"
fi

# A guest that writes no log must not be shown the last run's.
rm -f "$cache/guest.log"
# TCG: no KVM on CI machines. The guest powers itself off when the cases are done; the
# timeout only stops a guest that hung. SMAP is off: QEMU 7.2's TCG reads the user stack of
# an iretq made in user mode (as Wine's system calls return) as the kernel would, and the
# guest's kernel oopses on the SMAP fault.
timeout 900 qemu-system-x86_64 -machine q35 -accel tcg -cpu max,-smap -m 2048 -smp 2 \
  -kernel "$unpacked/boot/vmlinuz-$version" -initrd "$cache/initramfs.gz" \
  -append "console=ttyS0 panic=-1 quiet systemd.show_status=false systemd.firstboot=off${STRIPE_KERNEL_ONLY:+ stripe.only=$STRIPE_KERNEL_ONLY}" \
  -nographic -vga none -device virtio-gpu-pci,xres=640,yres=480 -no-reboot \
  -virtfs "local,path=$results,mount_tag=results,security_model=none,id=results" \
  -virtfs "local,path=/,mount_tag=hostroot,security_model=none,readonly=on,multidevs=remap,id=hostroot" \
  $wine_share \
  >"$cache/console.log" 2>&1 || true
finished=$(date +%s)
cp "$results/log" "$cache/guest.log" 2>/dev/null || true

if [ ! -f "$results/done" ] || [ ! -f "$results/systemd-done" ]; then
  if [ -f "$results/done" ]; then
    cat "$results/report"
    echo "kernel tier: the guest's systemd did not finish its cases" >&2
  fi
  echo "kernel tier: the guest did not finish; its console:" >&2
  tail -n 20 "$cache/console.log" >&2
  echo "kernel tier: the guest's log ($cache/guest.log):" >&2
  [ -f "$results/log" ] && tail -n 40 "$results/log" >&2
  exit 1
fi
cat "$results/report"
booted=$(cat "$results/booted" 2>/dev/null || echo "?")
echo "kernel tier: initramfs in $((ready - started)) s; Wine prefix in $((wine_ready - ready)) s;" \
  "guest up in $booted s, all done in $((finished - wine_ready)) s"
[ -f "$results/wine-times" ] && sed 's/^/kernel tier: /' "$results/wine-times"
[ -f "$results/seen" ] && sed 's/^/kernel tier: /' "$results/seen"
if grep -q '^FAIL' "$results/report"; then
  echo "kernel tier: failed; the guest's log:" >&2
  cat "$results/log" >&2
  exit 1
fi
