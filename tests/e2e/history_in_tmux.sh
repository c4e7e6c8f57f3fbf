#!/bin/sh
# simdbg --history on the SDCC example in a tmux pane of 80x25: F8 on by C
# lines in blink.c, Shift-F8 back to the earlier lines with their cycle
# counts and "Past" in the run status, F8 on from there in the present,
# Shift-F4 back to the start of the record, and Alt-X.
# Usage: history_in_tmux.sh SIMDBG HELP_DIR SDCC_BUILD_DIR. Exit 77: no tmux
# or no SDCC build.
set -u
. "$(dirname "$0")/tmux_pane.sh"
program=simdbg
simdbg=$(absolute "$1")
helpdir=$(absolute "$2")
build=$3
command -v tmux >/dev/null 2>&1 || exit 77
[ -f "$build/blink.ihx" ] || exit 77

pane_workspace history-e2e e2e
cp "$build"/blink.* "$build"/pulse.* "$work"/

line_of() { grep -n -F -- "$1" "$work/blink.c" | head -1 | cut -d: -f1; }
address_of() {
  grep "^L:C\\\$blink.c\\\$$(line_of "$1")\\\$" "$work/blink.cdb" | sed 's/.*://' |
    while read -r a; do printf '%04X\n' "0x$a"; done | sort | head -1
}
# The cycle count the run status shows.
cycles() { screen | head -1 | sed 's/.*mkS=\([0-9]*\).*/\1/'; }
main=$(grep '^L:G\$main\$' "$work/blink.cdb" | sed 's/.*://')
main=$(printf '%04X' "0x$main")
ticks=$(address_of "ticks++")
stored=$(address_of "history[ticks & 3]")
wait=$(address_of "total += wait")

start_pane history-e2e "ICD='$helpdir' TERM=xterm-256color '$simdbg' --history blink.ihx 2>'$work/stderr'"
expect "Отладчик программу загрузил."
keys Enter
expect "Alt-X Exit"
keys F3
expect "Open Module"
keys C-a C-y blink.c Enter
expect "═ blink.c ═"

# Forward by C lines, noting the cycle count at ticks++.
keys F8
expect "Start=$main"
keys F8
expect "Start=$ticks"
at_ticks=$(cycles)
keys F8
expect "Start=$stored"
keys F8
expect "Start=$wait"
screen | grep -q "Past Start=" && fail "the present shown as the past"

# Back line by line: the earlier lines, their cycle counts, the past.
keys S-F8
expect "Past Start=$stored"
keys S-F8
expect "Past Start=$ticks"
[ "$(cycles)" = "$at_ticks" ] || fail "the cycle count at ticks++ was $at_ticks"

# On from there: the present again, the record after it dropped.
keys F8
expect " Start=$stored"
screen | grep -q "Past Start=" && fail "still in the past after a step forward"
keys S-F8
expect "Past Start=$ticks"

# Run back without a break point: the start of the record, at reset.
keys S-F4
expect "Past Start=0000"
expect "mkS=0 *$"
keys F8
expect "Start=$main"

keys M-x
[ "$(wait_exit)" = 0 ] || fail "simdbg did not end with exit code 0"
echo "history end-to-end: all steps passed"
