#!/usr/bin/env bash
# tarvik51 in a real terminal (tmux) on the fixture program, as a user
# drives it: the listing, a step, a break point and a run to it, an edit,
# a watch, the Alt page through the modifier latch, and Quit's report.
# Exit code 77 (skipped) when tmux is missing.
set -u
. "$(dirname "$0")/../e2e/tmux_pane.sh"
program=tarvik51
tarvik51=$(absolute "$1")
fixtures=$(absolute "$2")
command -v tmux >/dev/null 2>&1 || exit 77

pane_workspace tarvik51-tmux tarvik
cp "$fixtures/SAMPLE.LST" "$fixtures/DEMO.MAP" "$fixtures/DEMO.HEX" "$work/"

start_pane tarvik51-tmux "MCS51_QUIET=1 TERM=xterm-256color '$tarvik51' DEMO SAMPLE report.txt"

expect 'SAM$PLE: DO;'
expect 'No variables here.'
expect 'F1 Help F2 Edit F3 StartF4 GoTo'

keys F8
expect 'COUNT is BYTE at D:0008H'
expect 'Start at 000EH'
expect 'FLAG = 1;◄ 00 ░'
# The current occurrence blinks.
tmux -L "$socket" capture-pane -e -p -t "$pane" | grep -q $'\e\[5m[^ ]*COUNT' ||
  fail "COUNT does not blink"

# A break point on statement 17, then a run to it from the cursor on it.
keys Right Right Right F6
expect 'Stop at 0019H'
keys F4
expect 'Program  Break !'
expect '◄Break &Start'

# Edit COUNT, the first variable of the statement reached, in HEX.
keys F2 7 F Enter
expect '◄ 7F ░'

# A watch on BUF, which follows the next step (BUF(1) = COUNT).
keys F8
expect 'BUF is BYTE ARRAY(4) at D:000DH  .  Zoom index= 0'
keys S-F3
expect 'BUF = 00 00 00 00'
keys F8
expect 'BUF = 00 7F 00 00'

# The Alt page through the latch: Ctrl-K A, then F3 (internal RAM).
keys C-k a
expect 'Special Registers'
expect ' P0  =  FFH  11111111B '
keys F3
keys C-k a
expect 'Internal RAM'
expect '0000:║ 00  00  00  00  00  00  00  00  7F '
keys Escape
expect 'SAM$PLE: DO;'

keys F10
exit_code=$(wait_exit)
[ "$exit_code" = 0 ] || fail "exit code: $exit_code"
[ "$(cat "$work/report.txt")" = " OK " ] || fail "report: $(cat "$work/report.txt")"
echo "tarvik51 in tmux: all checks passed"
