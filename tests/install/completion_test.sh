#!/usr/bin/env bash
# completion_test.sh FORMHOST COMPLETION: the bash completion offers the options of --help, the
# forms of the private directories (not formhost's own modules) and --date-format patterns.
set -euo pipefail
formhost=$1
# shellcheck source=/dev/null
source "$2"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=0

# complete WORD... : what completing the last word offers, one a line, sorted.
complete_words() {
  COMP_WORDS=("$@")
  COMP_CWORD=$(($# - 1))
  COMPREPLY=()
  _formhost
  if ((${#COMPREPLY[@]})); then printf '%s\n' "${COMPREPLY[@]}" | sort; fi
}

expect() {
  local what=$1 want=$2 got=$3
  if [[ "$got" != "$want" ]]; then
    printf '%s: offered\n%s\nwanted\n%s\n' "$what" "$got" "$want" >&2
    failed=1
  fi
}

expect "options" "$("$formhost" --help | grep -oE '^  --[a-z-]+' | tr -d ' ' | sort)" \
  "$(complete_words "$formhost" --)"
expect "forms beside formhost" $'calendar\ndatefield\ntwindate' "$(complete_words "$formhost" '')"
mkdir "$scratch/priv"
: >"$scratch/priv/hello.so"
: >"$scratch/priv/formhost_window.so"
expect "forms of --priv and formhost's own" $'calendar\ndatefield\nhello\ntwindate' \
  "$(complete_words "$formhost" --priv "$scratch/priv" '')"
expect "forms of --priv=" "hello" "$(complete_words "$formhost" "--priv=$scratch/priv" h)"
expect "an ISO pattern" "%Y-%m-%d" "$(complete_words "$formhost" --date-format %Y-)"
expect "a pattern with blanks, quoted" '%A\ %d\ %B\ %Y' \
  "$(complete_words "$formhost" --date-format %A)"
expect "no form after a value option" "" "$(complete_words "$formhost" --today '')"
expect "the colour choices" $'design\nreadable' "$(complete_words "$formhost" --colors '')"
exit $failed
