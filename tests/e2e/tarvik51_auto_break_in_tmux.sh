#!/bin/sh
# tarvik51's auto-break (F7) in a tmux pane on the example's BUFFER module:
# Esc pressed during the pause after a break ends the loop at once, and the
# run on to the break statement adds one pass, no more.
# Usage: tarvik51_auto_break_in_tmux.sh TARVIK51 EXAMPLES_DIR. Exit 77: no tmux.
set -u
. "$(dirname "$0")/tmux_pane.sh"
program=tarvik51
tarvik51=$(absolute "$1")
examples=$(absolute "$2")
command -v tmux >/dev/null 2>&1 || exit 77

pane_workspace tarvik51-abrk abrk
cp "$examples"/PROGRAM.HEX "$examples"/PROGRAM.MAP "$examples"/BUFFER.LST "$work"/

# tmux hands a lone Esc on at once, as a terminal does.
tmux -L "$socket" -f /dev/null new-session -d -s "$pane" -x 80 -y 25 \
  "cd '$work' && MCS51_QUIET=1 TERM=xterm-256color '$tarvik51' PROGRAM BUFFER report.txt; echo \$? >'$work/exit'; sleep 60"
tmux -L "$socket" set -s escape-time 0
expect 'BUFFER: DO;'

# BreakTime 3 s, the cursor on XBUF(N) = PASS + N inside FILLBUF's loop.
keys C-F9
keys 3 Enter
for _ in 1 2 3; do keys Down; done
expect 'XBUF is BYTE ARRAY(16)'
keys F7
# Each pass fills one more byte of XBUF and shows it for three seconds.
expect 'XBUF(N) = PASS + N;◄ 01 02 00 '
tmux -L "$socket" send-keys -t "$pane" Escape
# Acted on within the three seconds' pause, not at its end.
i=0
until screen | grep -q 'Program  Escaped !'; do
  [ $i -lt 25 ] || fail "Esc during the pause was not acted on within 2.5 s"
  sleep 0.1
  i=$((i + 1))
done
screen | grep -q 'XBUF(N) = PASS + N;◄ 01 02 03 00 ' || fail "more than one pass after Esc"

keys F10
[ "$(wait_exit)" = 0 ] || fail "exit code"
[ "$(cat "$work/report.txt")" = " OK " ] || fail "report: $(cat "$work/report.txt")"
echo "tarvik51 auto-break in tmux: all checks passed"
