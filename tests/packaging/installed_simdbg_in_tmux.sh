#!/bin/sh
# The installed simdbg as the manual page starts it, in a tmux pane: the
# installed example copied somewhere writable, ICD at the installed help
# directory. The first start's box, F1's help topic from the installed help
# file, Alt-X with exit code 0 and the desktop saved. Then started without
# ICD, as any installed program is: the help file is found below the prefix.
# Usage: installed_simdbg_in_tmux.sh ROOT PACKAGE (ROOT: where the package's
# /usr lies).
set -u
. "$(dirname "$0")/../e2e/tmux_pane.sh"
root=$(cd "$1" && pwd)
package=$2
program=simdbg
command -v tmux >/dev/null 2>&1 || { echo "FAIL: tmux is needed" >&2; exit 1; }

pane_workspace install-simdbg installed

fail() {
  echo "FAIL: installed simdbg: $1" >&2
  echo "--- screen:" >&2
  screen >&2
  exit 1
}

cp -r "$root/usr/share/doc/$package/examples" "$work/example"
tmux -L "$socket" new-session -d -s "$pane" -x 80 -y 25 \
  "cd '$work/example' && ICD='$root/usr/share/$package' TERM=xterm-256color '$root/usr/bin/simdbg' 2>'$work/stderr'; echo \$? >'$work/exit'; sleep 60"
expect "Отладчик программу загрузил."
keys Enter
keys F1
expect "═ Help ═"
keys Escape
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit code $(cat "$work/exit"), standard error: $(cat "$work/stderr")"
[ -s "$work/example/tarvik.sav" ] || fail "no tarvik.sav written"

rm -f "$work/exit" "$work/example/tarvik.sav"
start_pane install-simdbg-noicd \
  "cd '$work/example' && env -u ICD TERM=xterm-256color '$root/usr/bin/simdbg' 2>'$work/stderr'"
expect "Отладчик программу загрузил."
keys Enter
keys F1
expect "═ Help ═"
keys Escape
keys M-x
[ "$(wait_exit)" = 0 ] || fail "without ICD: exit code $(cat "$work/exit"), standard error: $(cat "$work/stderr")"
echo "installed simdbg: as expected"
