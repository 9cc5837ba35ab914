#!/bin/bash
# stripectl's completions as each shell loads them: bash's (bash-completion's own loader
# first), fish's, and zsh's (its completion system in an interactive zsh, Tab pressed). Each
# command line below, completed at its end, must offer exactly what it lists.
#
# Usage: packaging/check-completion.sh BASH_COMPLETION FISH_COMPLETION ZSH_COMPLETION
set -u
completion=$(realpath "$1")
fish_completion=$(realpath "$2")
zsh_completion=$(realpath "$3")
here=$(realpath "$(dirname "$0")")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/folder/sub" "$scratch/bin"
# The readers as stripectl list shows them: one writable, the reader's keyboard, another's.
cat >"$scratch/bin/stripectl" <<'LIST'
#!/bin/sh
printf '%s\n' '/dev/hidraw1  1209:0501  output report 0 bytes  not usable: kept by the system (keyboard)' \
  '/dev/hidraw2  1209:0501  output report 8 bytes  writable' \
  '/dev/hidraw7  1209:0501  output report 8 bytes  not usable: permission denied: install the udev rule'
LIST
chmod +x "$scratch/bin/stripectl"
touch "$scratch/folder/tarjex.ini" "$scratch/folder/tarjex12.ini" "$scratch/folder/notes.txt" \
  "$scratch/folder/run.csv"

status=0
check() {
  local line=$1 expected=$2 got
  got=$(cd "$scratch/folder" && HOME=$scratch PATH="$scratch/bin:$PATH" bash --norc -i -c '
    . /usr/share/bash-completion/bash_completion
    . "$1"
    read -r -a COMP_WORDS <<<"$2"
    [[ $2 == *" " ]] && COMP_WORDS+=("")
    COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
    COMP_LINE=$2
    COMP_POINT=${#2}
    _stripectl stripectl "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD - 1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort | tr "\n" " "' sh "$completion" "$line" 2>"$scratch/err")
  if [ "$got" != "$expected" ]; then
    echo "check-completion: \"$line\" gave \"$got\", not \"$expected\"" >&2
    grep -v "job control\|terminal process group" "$scratch/err" >&2
    status=1
  fi
}

check 'stripectl ' '--help --json --version adapt inventory list preview program reports station swipe sync test virtual web '
check 'stripectl swipe track2 --preset ' 'track2 tracks12 '
check 'stripectl virtual --' '--help --json --serial --settings '
check 'stripectl pro' 'program '
check 'stripectl program --' '--all --device --help --json '
check 'stripectl program tarjex.ini --device ' '/dev/hidraw2 '
check 'stripectl station tarjex.ini --t' '--test '
check 'stripectl station tarjex.ini --test ' 'track2 tracks12 '
check 'stripectl test tr' 'track2 tracks12 '
check 'stripectl list --' '--help --json '
check 'stripectl program tar' 'tarjex.ini tarjex12.ini '
check 'stripectl reports ' 'sub tarjex.ini tarjex12.ini '
check 'stripectl station tarjex.ini --log ' 'run.csv sub '
check 'stripectl preview --' '--card --help --json --layout '
check 'stripectl preview --card ' 'track2 tracks12 '
check 'stripectl preview tarjex.ini --layout br' 'br br\(nativo\) brai '
check 'stripectl adapt --' '--help --json --layout --output '
check 'stripectl adapt tarjex.ini --layout br\(' 'br\(nativo\) '
check "stripectl adapt tarjex.ini --layout 'br(n" 'br(nativo) '
check 'stripectl adapt tarjex.ini --output ' 'sub tarjex.ini tarjex12.ini '
check 'stripectl web --' '--from --help --json --port '
check 'stripectl web --from ' 'sub '

# fish: its own completion list for the line (a match, a tab, its description).
check_fish() {
  local line=$1 expected=$2 got
  got=$(cd "$scratch/folder" && HOME=$scratch PATH="$scratch/bin:$PATH" fish --no-config -c \
    'source $argv[1]; complete -C"$argv[2]" | cut -f1 | sort | tr "\n" " "' \
    "$fish_completion" "$line" 2>&1)
  if [ "$got" != "$expected" ]; then
    echo "check-completion: fish: \"$line\" gave \"$got\", not \"$expected\"" >&2
    status=1
  fi
}
check_fish 'stripectl ' 'adapt inventory list preview program reports station swipe sync test virtual web '
check_fish 'stripectl program --' '--all --device --help --json '
check_fish 'stripectl program tarjex.ini --device ' '/dev/hidraw2 '
check_fish 'stripectl preview --layout br' 'br br(nativo) brai '
check_fish 'stripectl station tarjex.ini --test ' 'track2 tracks12 '

# zsh: the matches its completion functions add, in an interactive zsh.
mkdir -p "$scratch/zsh"
cp "$zsh_completion" "$scratch/zsh/_stripectl"
check_zsh() {
  local line=$1 expected=$2 got
  got=$(cd "$scratch/folder" && HOME=$scratch PATH="$scratch/bin:$PATH" \
    zsh -f "$here/zsh-completes.zsh" "$scratch/zsh" "$line" | sort -u | tr "\n" " ")
  if [ "$got" != "$expected" ]; then
    echo "check-completion: zsh: \"$line\" gave \"$got\", not \"$expected\"" >&2
    status=1
  fi
}
check_zsh 'stripectl ' 'adapt inventory list preview program reports station swipe sync test virtual web '
check_zsh 'stripectl program --' '--all --device --help --json '
check_zsh 'stripectl program tarjex.ini --device ' '/dev/hidraw2 '
check_zsh 'stripectl preview --layout br' 'br br\(nativo\) brai '
check_zsh 'stripectl reports ' 'sub tarjex.ini tarjex12.ini '
check_zsh 'stripectl test ' 'track2 tracks12 '

[ $status -eq 0 ] && echo "check-completion: stripectl's commands, options, presets and files complete in bash, fish and zsh"
exit $status
