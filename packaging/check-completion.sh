#!/bin/bash
# stripectl's bash completion as an interactive bash loads it (bash-completion's own loader
# first): each command line below, completed at its end, must offer exactly what it lists.
#
# Usage: packaging/check-completion.sh COMPLETION_FILE
set -u
completion=$(realpath "$1")
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/folder/sub"
touch "$scratch/folder/tarjex.ini" "$scratch/folder/tarjex12.ini" "$scratch/folder/notes.txt" \
  "$scratch/folder/run.csv"

status=0
check() {
  local line=$1 expected=$2 got
  got=$(cd "$scratch/folder" && HOME=$scratch bash --norc -i -c '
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

check 'stripectl ' '--help --version adapt list preview program reports station test '
check 'stripectl pro' 'program '
check 'stripectl program --' '--all --device --help '
check 'stripectl station tarjex.ini --t' '--test '
check 'stripectl station tarjex.ini --test ' 'track2 tracks12 '
check 'stripectl test tr' 'track2 tracks12 '
check 'stripectl list --' '--help --json '
check 'stripectl program tar' 'tarjex.ini tarjex12.ini '
check 'stripectl reports ' 'sub tarjex.ini tarjex12.ini '
check 'stripectl station tarjex.ini --log ' 'run.csv sub '
check 'stripectl preview --' '--card --help --json --layout '
check 'stripectl preview --card ' 'track2 tracks12 '
check 'stripectl preview tarjex.ini --layout br' 'br br(nativo) brai '
check 'stripectl adapt --' '--help --json --layout --output '
check 'stripectl adapt tarjex.ini --layout br(' 'br(nativo) '
check 'stripectl adapt tarjex.ini --output ' 'sub tarjex.ini tarjex12.ini '
[ $status -eq 0 ] && echo "check-completion: stripectl's commands, options, presets and files complete"
exit $status
