#!/usr/bin/env bash
# manpage_test.sh FORMHOST PAGE: the manual page as man shows it in the C locale (as on a minimal
# root) and in UTF-8: its OPTIONS are exactly the options that `formhost --help` lists, each
# headed as --help writes it (`--date DATE`, `--colors readable|design`); it renders without a
# warning; and no character is lost in the C locale (the "…" of the driver's long messages
# becomes three dots there).
set -euo pipefail
formhost=$1
page=$2
fail() {
  echo "$1" >&2
  shift
  printf '%s\n' "$@" >&2
  exit 1
}
# An option with its value, as --help heads it: the words before two blanks or the line's end,
# a value that may be left out joined to the option (`--locale[=NAME]`).
help_options=$("$formhost" --help |
  sed -n 's/^  \(--[a-z-]*\(\[=[^] ]*\]\)\{0,1\}\( [^ ]\{1,\}\)\{0,1\}\).*/\1/p' | sort)
# The page's entries, from its source: the line after .TP in OPTIONS, .B or .BI \-\-name ...
# (up to a font change joined to the name: .B \-\-locale\fR[=\fINAME\fR])
page_names=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | sed -n '/^\.TP/{n;p}' |
  grep -oE '^\.BI? \\-\\-[a-z\\-]+' | sed 's/^\.BI\{0,1\} //; s/\\-/-/g; s/\\.*//' | sort -u)
help_names=$(sed 's/ .*//; s/\[=.*//' <<<"$help_options" | sort -u)
[[ $help_names == "$page_names" ]] ||
  fail "the options of --help and of the manual page differ (< --help, > page):" \
    "$(diff <(echo "$help_names") <(echo "$page_names") || true)"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
for locale in C C.UTF-8; do
  rendered=$(LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>"$scratch/warnings" || true)
  warnings=$(cat "$scratch/warnings")
  [[ -z $warnings ]] || fail "the manual page renders with warnings in $locale:" "$warnings"
  # An entry of OPTIONS is a line indented by seven blanks with the option as --help heads it;
  # a heading shorter than that indent has its text beside it, from the fifteenth column.
  options=$(sed -n '/^OPTIONS$/,/^[A-Z]/p' <<<"$rendered")
  while IFS= read -r heading; do
    line="       $heading"
    grep -qxF -- "$line" <<<"$options" ||
      { [[ ${#heading} -lt 7 ]] && grep -q -- "^${line//./\\.} \{$((7 - ${#heading}))\}[^ ]" <<<"$options"; } ||
      fail "in $locale the manual page has no entry \"$heading\" as --help writes it:" "$options"
  done <<<"$help_options"
  ends=$(grep -o 'two ends with .* between' <<<"$rendered" || true)
  case $locale in
    C) want='two ends with ... between' ;;
    *) want='two ends with … between' ;;
  esac
  [[ $ends == "$want" ]] || fail "in $locale the long messages' ends read: \"$ends\", not \"$want\""
done
echo "$(wc -l <<<"$help_options") options in both"
