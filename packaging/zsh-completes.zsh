#!/bin/zsh -f
# What an interactive zsh completes at the end of a command line, one match a line: a zsh
# driven through a pseudo-terminal, its completion system loaded from FOLDER, Tab pressed,
# and every match the completion functions add printed between two marks.
# Usage: zsh-completes.zsh FOLDER 'command line'
zmodload zsh/zpty zsh/datetime
folder=$1
line=$2
setup=$(mktemp)
trap 'rm -f $setup' EXIT
cat >$setup <<SETUP
PROMPT= RPROMPT=
fpath=(${(q)folder} \$fpath)
autoload -U compinit && compinit -u -D
zstyle ':completion:*' list-grouped false
zstyle ':completion:*' insert-tab false
mark() { print -r -- '<<mark>>' }
compprefuncs=(mark)
comppostfuncs=(mark exit)
# Every match offered, as compadd is given it (the completion functions call it for each).
compadd() {
  if [[ \${@[1,(i)(-|--)]} == *-(O|A|D)\\ * ]]; then builtin compadd "\$@"; return; fi
  local -a matches
  builtin compadd -A matches "\$@"
  local match
  for match in \$matches; do print -r -- "<<match>>\$match"; done
  builtin compadd "\$@"
}
# Enter runs nothing: the line is only completed.
bindkey '^M' undefined-key
bindkey '^J' undefined-key
bindkey '^I' complete-word
SETUP
zpty capture zsh -f -i
zpty -w capture "source ${(q)setup}"
zpty -w -n capture "$line"$'\t'
marks=0
deadline=$(( EPOCHREALTIME + 10 ))
while (( marks < 2 && EPOCHREALTIME < deadline )); do
  if ! zpty -r -t capture out 2>/dev/null; then
    sleep 0.05
    continue
  fi
  for piece in "${(@f)out}"; do
    [[ $piece == *'<<mark>>'* ]] && (( ++marks ))
    [[ $piece == *'<<match>>'* ]] && print -r -- "${${piece##*<<match>>}%%$'\r'*}"
  done
done
zpty -d capture
(( marks >= 2 ))
