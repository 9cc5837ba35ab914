#!/bin/sh
# Fails when the build or a make target used something from the system that no package list
# of the Makefile installs. A machine with a past (packages installed by hand for earlier
# work) builds fine without them; a new user's machine does not.
#
# Arguments come in groups of four, one per make target:
#   NAME  "PACKAGES its list installs"  "TOOLS it runs"  "BUILD FOLDERS it makes"
# A file counts as provided when the Debian package that owns it is in the target's list, is
# something one of them depends on (Depends and Pre-Depends, recursively), or is part of
# every Debian system (Essential or Priority required: what debootstrap's minbase holds).
# From each build folder it takes every header the compiler read (ninja's dependency
# records), every library on a link line, and the tools CMake found (compiler, archiver,
# pkg-config, moc, rcc, ...). Build folders and tools that are not on this machine are
# reported and skipped: only what was used can be checked.
set -eu
cd "$(dirname "$0")/.."

if [ $(($# % 4)) -ne 0 ] || [ $# -eq 0 ]; then
  echo "usage: $0 NAME PACKAGES TOOLS BUILD_DIRS [NAME PACKAGES TOOLS BUILD_DIRS]..." >&2
  exit 2
fi

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
source_dir=$(pwd -P)

# Every file dpkg installed, with its package, once: one dpkg -S per header would take
# minutes for the thousand headers a Qt build reads.
awk 'FNR == 1 { p = FILENAME; sub(/^.*\//, "", p); sub(/\.list$/, "", p); sub(/:.*$/, "", p) }
     { print $0 "\t" p }' /var/lib/dpkg/info/*.list >"$scratch/owners"

dpkg-query -W -f='${Package} ${Essential} ${Priority} ${db:Status-Abbrev}\n' |
  awk '$4 ~ /^ii/ && ($2 == "yes" || $3 == "required") { print $1 }' | sort -u >"$scratch/base"

# The packages a list brings: the list itself and everything it depends on, as installed.
closure() {
  # shellcheck disable=SC2086 # the list is a list of words
  apt-cache depends --recurse --installed --no-recommends --no-suggests --no-conflicts \
    --no-breaks --no-replaces --no-enhances $1 2>/dev/null |
    sed -E 's/^ *\|?(Pre)?Depends: //; s/^ +//; s/[<>]//g; s/:[a-z0-9]+$//' |
    cat - "$scratch/base" | sort -u
}

# Every path a file may be known to dpkg by: itself, with or without /usr (merged /usr),
# and where its links lead.
spellings() {
  path=$1
  printf '%s\n' "$path"
  case $path in
    /usr/lib/* | /usr/bin/* | /usr/sbin/*) printf '%s\n' "${path#/usr}" ;;
    /lib/* | /lib64/* | /bin/* | /sbin/*) printf '/usr%s\n' "$path" ;;
  esac
  real=$(readlink -f "$path" 2>/dev/null || true)
  if [ -n "$real" ] && [ "$real" != "$path" ]; then
    printf '%s\n' "$real"
    case $real in
      /usr/lib/* | /usr/bin/* | /usr/sbin/*) printf '%s\n' "${real#/usr}" ;;
    esac
  fi
}

# Lines "file<TAB>why" in, lines "file<TAB>why<TAB>owners" out (owners comma-separated, "-"
# when no package owns it).
owners_of() {
  while IFS="$(printf '\t')" read -r file why; do
    spellings "$file" | awk -v f="$file" -v w="$why" 'BEGIN { OFS = "\t" } { print $0, f, w }'
  done | awk -F '\t' 'BEGIN { OFS = "\t" }
    NR == FNR { owner[$1] = (owner[$1] == "" ? $2 : owner[$1] "," $2); next }
    { key = $2 "\t" $3; if (!(key in seen)) { seen[key] = 1; order[++n] = key }
      if ($1 in owner) found[key] = (found[key] == "" ? owner[$1] : found[key] "," owner[$1]) }
    END { for (i = 1; i <= n; i++) print order[i], (order[i] in found ? found[order[i]] : "-") }' \
    "$scratch/owners" -
}

# The system files a build folder read: headers, link-line libraries, and CMake's tools.
build_inputs() {
  dir=$1
  ninja -C "$dir" -t deps 2>/dev/null | awk '/^    \//{ print $1 }' | sort -u |
    grep -v -e "^$source_dir/" | sed 's/$/\theader/'
  sed -n 's/^  LINK_LIBRARIES = //p' "$dir/build.ninja" | tr ' ' '\n' | grep '^/' | sort -u |
    grep -v -e "^$source_dir/" | sed 's/$/\tlink line/' || true
  # The compiler CMake found, also where a toolchain file named it and the cache has not.
  compiler=$(sed -n 's/^set(CMAKE_CXX_COMPILER "\(\/.*\)")$/\1/p' \
    "$dir"/CMakeFiles/*/CMakeCXXCompiler.cmake | head -n 1)
  [ -n "$compiler" ] && printf '%s\tthe C++ compiler\n' "$compiler"
  for lib in $(sed -n 's/^  LINK_LIBRARIES = //p' "$dir/build.ninja" | tr ' ' '\n' |
    sed -n 's/^-l//p' | sort -u); do
    for name in "lib$lib.so" "lib$lib.a"; do
      found=$("$compiler" -print-file-name="$name")
      if [ "$found" != "$name" ]; then printf '%s\tlink line -l%s\n' "$found" "$lib"; break; fi
    done
  done
  sed -n -E 's/^(CMAKE_CXX_COMPILER|CMAKE_C_COMPILER|CMAKE_AR|CMAKE_RANLIB|CMAKE_LINKER|CMAKE_RC_COMPILER|CMAKE_MAKE_PROGRAM|CMAKE_COMMAND|CMAKE_CTEST_COMMAND|CMAKE_CPACK_COMMAND|PKG_CONFIG_EXECUTABLE):[A-Z]+=(\/.*)$/\2\t\1/p' \
    "$dir/CMakeCache.txt"
  find "$dir" -name '*.json' -path '*autogen*' -exec \
    sed -n -E 's/^ *"(QT_MOC_EXECUTABLE|RCC_EXECUTABLE)" *: *"(\/[^"]+)".*/\2\t\1/p' {} + |
    sort -u
}

status=0
: >"$scratch/report"
while [ $# -gt 0 ]; do
  target=$1 packages=$2 tools=$3 dirs=$4
  shift 4
  closure "$packages" >"$scratch/allowed"
  : >"$scratch/inputs"
  for dir in $dirs; do
    if [ ! -f "$dir/build.ninja" ]; then
      echo "check-deps: $target: $dir/ not built here, not checked"
      continue
    fi
    build_inputs "$dir" | sed "s|\t|\t$dir: |" >>"$scratch/inputs"
  done
  for tool in $tools; do
    path=$(command -v "$tool" || true)
    case $path in
      /*) printf '%s\ttool %s\n' "$path" "$tool" >>"$scratch/inputs" ;;
      *) echo "check-deps: $target: $tool not installed here, not checked" ;;
    esac
  done
  sort -u -o "$scratch/inputs" "$scratch/inputs"
  checked=$(wc -l <"$scratch/inputs")
  owners_of <"$scratch/inputs" >"$scratch/owned"
  # A file is fine when any of its owners is allowed (alternatives and /usr-merge links may
  # name more than one package).
  awk -F '\t' -v target="$target" 'NR == FNR { allowed[$1] = 1; next }
    { n = split($3, o, ","); ok = 0
      for (i = 1; i <= n; i++) if (o[i] in allowed) ok = 1
      if (!ok) print target "\t" $3 "\t" $1 "\t" $2 }' "$scratch/allowed" "$scratch/owned" \
    >"$scratch/missing"
  if [ -s "$scratch/missing" ]; then
    status=1
    cat "$scratch/missing" >>"$scratch/report"
  fi
  echo "check-deps: $target: $checked files and tools checked"
done

if [ "$status" -ne 0 ]; then
  echo
  echo "Used by the build but installed by no list of the Makefile:"
  # One line per package, with the first file that needed it.
  sort -t "$(printf '\t')" -k1,1 -k2,2 -s "$scratch/report" |
    awk -F '\t' '!seen[$1 FS $2]++ {
      n[$1 FS $2] = 0; first[$1 FS $2] = $3 " (" $4 ")" ; keys[++k] = $1 FS $2 }
      { n[$1 FS $2]++ }
      END { for (i = 1; i <= k; i++) { split(keys[i], p, FS)
        pkg = (p[2] == "-" ? "no Debian package" : p[2])
        printf "  %s: %s, for %s", p[1], pkg, first[keys[i]]
        if (n[keys[i]] > 1) printf " and %d more", n[keys[i]] - 1
        printf "\n" } }'
  exit 1
fi
echo "check-deps: every file and tool used comes from a listed package"
