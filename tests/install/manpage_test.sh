#!/usr/bin/env bash
# manpage_test.sh FORMHOST PAGE: the manual page's OPTIONS are exactly the options that
# `formhost --help` lists, and the page renders without a warning.
set -euo pipefail
formhost=$1
page=$2
help_options=$("$formhost" --help | grep -oE '^  --[a-z-]+' | tr -d ' ' | sort -u)
# An option's entry is the line after .TP in the OPTIONS section: .B \-\-name or .BI \-\-name ...
page_options=$(sed -n '/^\.SH OPTIONS/,/^\.SH /p' "$page" | sed -n '/^\.TP/{n;p}' |
  grep -oE '^\.BI? \\-\\-[a-z\\-]+' | sed 's/^\.BI\{0,1\} //; s/\\-/-/g' | sort -u)
if [[ "$help_options" != "$page_options" ]]; then
  echo "options of --help and of the manual page differ (< --help, > page):" >&2
  diff <(echo "$help_options") <(echo "$page_options") >&2 || true
  exit 1
fi
warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
if [[ -n "$warnings" ]]; then
  echo "the manual page renders with warnings:" >&2
  echo "$warnings" >&2
  exit 1
fi
echo "$(echo "$help_options" | wc -l) options in both"
