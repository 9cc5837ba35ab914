#!/bin/sh
# The layers' directions, which one include root for the tree does not enforce by itself:
# every include of the project's own headers points down or within its layer, never up or
# sideways, and the core's library needs no symbol that a host defines.
#
# Usage: scripts/check-layers.sh BUILD_DIR
set -eu
cd "$(dirname "$0")/.."
build=${1:-build}
status=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The layers each folder may include, besides itself.
allowed() {
  case "$1" in
    core/*) echo "core/" ;;
    hosts/linux/*) echo "core/ hosts/linux/" ;;
    hosts/win32/*) echo "core/ hosts/win32/" ;;
    hosts/*) echo "core/ hosts/" ;;
    app/*) echo "core/ app/" ;;
    ui/qt/*) echo "core/ app/ ui/qt/" ;;
    # The Win32 kit sits on its system's host for its text conversions.
    ui/win32/*) echo "core/ app/ ui/win32/ hosts/win32/" ;;
    # The page's kit sits on the browser's host: its parts (WebHID, the page's pauses, the
    # pickers) are the web host's, and there is no other host for a page.
    ui/web/*) echo "core/ app/ ui/web/ hosts/web/" ;;
    cli/*) echo "core/ app/ cli/" ;;
    *) echo "*" ;;
  esac
}

for file in $(find core hosts app ui cli -name '*.h' -o -name '*.cpp' | sort); do
  layers=$(allowed "$file")
  [ "$layers" = "*" ] && continue
  grep -n '^#include "' "$file" | while IFS= read -r line; do
    header=$(echo "$line" | sed 's/^[0-9]*:#include "\([^"]*\)".*/\1/')
    ok=no
    for layer in $layers; do
      case "$header" in "$layer"*) ok=yes ;; esac
    done
    # A header beside the file, by its bare name (a generated or resource header).
    case "$header" in */*) ;; *) ok=yes ;; esac
    if [ $ok = no ]; then
      echo "check-layers: $file:${line%%:*} includes $header, outside $layers" >&2
      echo bad
    fi
  done
done | grep -q bad && status=1

# The core links nothing upward: no symbol it leaves undefined is one a host defines.
core=$build/core/libstripe_core.a
hosts=$(find "$build/hosts" -name 'libstripe_host_*.a' | head -n 1)
if [ ! -f "$core" ] || [ -z "$hosts" ]; then
  echo "check-layers: build $build first (no $core or host library)" >&2
  exit 1
fi
defined() { nm --defined-only -g "$1" 2>/dev/null | awk 'NF == 3 { print $3 }' | sort -u; }
defined "$core" >"$work/core"
defined "$hosts" >"$work/host"
nm -u "$core" | awk '{ print $NF }' | sort -u | comm -23 - "$work/core" >"$work/needed"
upward=$(comm -12 "$work/needed" "$work/host" | c++filt)
if [ -n "$upward" ]; then
  echo "check-layers: the core needs what the host defines:" >&2
  echo "$upward" | sed 's/^/  /' >&2
  status=1
fi

[ $status -eq 0 ] && echo "check-layers: every include points down or within its layer; the core links no host"
exit $status
