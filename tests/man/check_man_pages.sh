#!/bin/sh
# The manual pages format without a warning: groff at its strictest (-ww)
# and man's own check (--warnings), both at a terminal's width of 80, where
# a line that cannot be broken or adjusted is reported too.
# Usage: check_man_pages.sh PAGE...
set -u
failures=0
for page in "$@"; do
  for checker in groff man; do
    if [ "$checker" = groff ]; then
      report=$(groff -k -man -Tutf8 -rLL=80n -ww -b -z "$page" 2>&1 >/dev/null)
    else
      report=$(MANWIDTH=80 LC_ALL=C.UTF-8 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)
    fi
    if [ -n "$report" ]; then
      echo "FAIL: $checker on $page:" >&2
      echo "$report" >&2
      failures=$((failures + 1))
    fi
  done
  for section in NAME SYNOPSIS DESCRIPTION OPTIONS "EXIT STATUS" EXAMPLES; do
    grep -q "^\.SH \"*$section\"*\$" "$page" || {
      echo "FAIL: $page has no section $section" >&2
      failures=$((failures + 1))
    }
  done
done
[ "$failures" -eq 0 ] || exit 1
echo "manual pages: clean"
