#!/bin/sh
# Builds and tests a clean clone of this repository's HEAD on a bare Debian 12, as a new user
# would: the README's set-up line, then `make test`, as root; then each make target given,
# in order, as a new machine runs it, each installing its own list. A machine that has done
# earlier work keeps whatever was installed by hand; this root has only what debootstrap's
# minbase gives and what the lists bring, so a package that no list names fails here on
# every machine.
#
# Usage: scripts/clean-room.sh [TARGET]...
#
# The root is made once and kept as a tarball in the cache folder (outside the work tree),
# together with the packages apt downloads inside it, so that later runs start from the same
# bare root without fetching it all again; the kernel tier's downloaded kernel is kept there
# too. STRIPE_CACHE_DIR moves that folder; KEEP_ROOT=1 keeps the unpacked root afterwards for
# a look inside.
set -eu
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
  echo "clean-room: needs root (debootstrap, chroot and bind mounts)" >&2
  exit 1
fi

cache=${STRIPE_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/cartavox-stripe}
tarball=$cache/debian12-minbase.tar
root=$cache/clean-room
mkdir -p "$cache/apt-archives" "$cache/kernel"

# The Debian mirror this machine itself installs from (deb822 .sources files or the one-line
# format), so that the root is made where this machine's packages come from.
mirror() {
  for file in /etc/apt/sources.list.d/*.sources; do
    [ -f "$file" ] || continue
    awk 'BEGIN { RS = ""; FS = "\n" }
      { uri = ""; deb = 0; suite = 0
        for (i = 1; i <= NF; i++) {
          if ($i ~ /^Types:.*(^|[ \t])deb([ \t]|$)/) deb = 1
          if ($i ~ /^Suites:.*[ \t]bookworm([ \t]|$)/) suite = 1
          if ($i ~ /^URIs:/) { split($i, w, /[ \t]+/); uri = w[2] } }
        if (deb && suite && uri != "") { print uri; exit } }' "$file"
  done
  cat /etc/apt/sources.list 2>/dev/null |
    awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i !~ /^\[/ && $i !~ /\]$/) break
                       if ($(i + 1) == "bookworm") print $i }'
}

started=$(date +%s)
if [ ! -f "$tarball" ]; then
  url=$(mirror | head -n 1)
  if [ -z "$url" ]; then
    echo "clean-room: no Debian 12 (bookworm) mirror in this machine's apt sources" >&2
    exit 1
  fi
  echo "clean-room: making a minimal Debian 12 root from $url (once; kept in $cache)"
  rm -rf "$cache/debootstrap"
  debootstrap --variant=minbase bookworm "$cache/debootstrap" "$url" >"$cache/debootstrap.log" 2>&1 || {
    tail -n 20 "$cache/debootstrap.log" >&2
    exit 1
  }
  tar -C "$cache/debootstrap" -cf "$tarball.part" .
  mv "$tarball.part" "$tarball"
  rm -rf "$cache/debootstrap"
fi

rm -rf "$root"
# Not mktemp -d: its 0700 would keep the tests that drop to nobody out of the whole root.
mkdir -m 0755 "$root"
if [ "${KEEP_ROOT:-0}" != 1 ]; then trap 'rm -rf "$root"' EXIT; fi
tar -C "$root" -xf "$tarball"

# The machine's own apt sources and download settings, as a Debian installed from the same
# mirror has them; and a way to reach it.
rm -f "$root/etc/apt/sources.list"
cp -a /etc/apt/sources.list.d/. "$root/etc/apt/sources.list.d/"
[ -f /etc/apt/sources.list ] && cp /etc/apt/sources.list "$root/etc/apt/sources.list"
for conf in /etc/apt/apt.conf.d/*; do
  if grep -q '^[[:space:]]*Acquire::' "$conf" 2>/dev/null; then cp "$conf" "$root/etc/apt/apt.conf.d/"; fi
done
cat /etc/resolv.conf >"$root/etc/resolv.conf"
# The certificates this machine's own trust adds to Debian's (a network that reaches the
# registries through its own authority), for the clients that reach them over TLS: npm, for
# the page's tests. Node.js is told of them, as it reads no system store of its own.
mkdir -p "$root/etc/ssl"
extra_ca=
for certificate in /usr/local/share/ca-certificates/*.crt; do
  [ -f "$certificate" ] || continue
  cat "$certificate" >>"$root/etc/ssl/machine-ca.pem"
  extra_ca=/etc/ssl/machine-ca.pem
done

git clone --quiet --no-hardlinks . "$root/src/cartavox-stripe"
commit=$(git -C "$root/src/cartavox-stripe" rev-parse --short HEAD)

# The README's set-up line, exactly as a user copies it.
setup=$(awk '/^## Quick start/ { inside = 1 } inside && /^(sudo )?apt-get / { print; exit }' README.md)
if [ -z "$setup" ]; then
  echo "clean-room: the README's quick start has no apt-get set-up line" >&2
  exit 1
fi
echo "clean-room: commit $commit in a bare Debian 12 root; set-up line: $setup"
targets=$*
for target in $targets; do
  case $target in
    *[!a-z0-9-]* | -*) echo "clean-room: \"$target\" is not a make target" >&2; exit 2 ;;
  esac
done
[ -z "$targets" ] || echo "clean-room: then make $(echo "$targets" | sed 's/ /, make /g')"

# What runs inside: the set-up line as a user pastes it, then make test and each target, each
# timed, the one under way named in /tmp/step so that a failure can say which it was.
mkdir -p "$root/root/.cache/cartavox-stripe/kernel"
{
  echo 'set -e'
  echo 'cd /src/cartavox-stripe'
  echo 'echo "the set-up line" >/tmp/step; began=$(date +%s)'
  printf '%s\n' "$setup"
  echo 'echo "the set-up line:$(($(date +%s) - began))" >>/tmp/steps-timed'
  for target in test $targets; do
    echo "echo 'make $target' >/tmp/step; began=\$(date +%s)"
    echo "make $target"
    echo "echo \"make $target:\$((\$(date +%s) - began))\" >>/tmp/steps-timed"
  done
  echo 'rm /tmp/step'
} >"$root/tmp/clean-room-run"

ready=$(date +%s)
status=0
unshare --mount --propagation private sh -c '
  root=$1 cache=$2
  mount -t proc proc "$root/proc"
  mount --rbind /sys "$root/sys"
  mount --rbind /dev "$root/dev"
  mount --bind "$cache/apt-archives" "$root/var/cache/apt/archives"
  mount --bind "$cache/kernel" "$root/root/.cache/cartavox-stripe/kernel"
  exec chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb ${3:+NODE_EXTRA_CA_CERTS=$3} \
    PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin sh /tmp/clean-room-run
' clean-room "$root" "$cache" "$extra_ca" || status=$?
finished=$(date +%s)

minutes() { echo "$(($1 / 60)) min $(($1 % 60)) s"; }
if [ -f "$root/tmp/steps-timed" ]; then
  while IFS=: read -r step seconds; do
    echo "clean-room: $step passed in $(minutes "$seconds")"
  done <"$root/tmp/steps-timed"
fi
if [ -f "$root/tmp/step" ]; then
  echo "clean-room: $(cat "$root/tmp/step") FAILED"
fi
echo "clean-room: $([ "$status" -eq 0 ] && echo passed || echo "FAILED (exit $status)")" \
  "in $(minutes $((finished - started))) (root ready in $((ready - started)) s)"
exit "$status"
