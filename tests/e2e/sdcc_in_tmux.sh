#!/bin/sh
# simdbg on the SDCC example as its user meets it, in a tmux pane of 80x25:
# simdbg blink.ihx, the .rst listing and the C source opened with F3, F8 from
# reset to main and on by C lines, F7 over calls with a watch on total
# following, F4 to a line in wait with the .rst window at the same place,
# Alt-X and the restored desktop.
# Usage: sdcc_in_tmux.sh SIMDBG HELP_DIR SDCC_BUILD_DIR. Exit 77: no tmux or
# no SDCC build.
set -u
. "$(dirname "$0")/tmux_pane.sh"
program=simdbg
simdbg=$(absolute "$1")
helpdir=$(absolute "$2")
build=$3
command -v tmux >/dev/null 2>&1 || exit 77
[ -f "$build/blink.ihx" ] || exit 77

pane_workspace sdcc-e2e e2e
cp "$build"/blink.* "$build"/pulse.* "$work"/

start() {
  start_pane sdcc-e2e "ICD='$helpdir' TERM=xterm-256color '$simdbg' blink.ihx 2>'$work/stderr'"
}

# The number of the first line of blink.c holding the text.
line_of() { grep -n -F -- "$1" "$work/blink.c" | head -1 | cut -d: -f1; }
# The lowest address the debug records give a line of blink.c.
address_of_line() {
  grep "^L:C\\\$blink.c\\\$$1\\\$" "$work/blink.cdb" | sed 's/.*://' |
    while read -r a; do printf '%04X\n' "0x$a"; done | sort | head -1
}
address_of() { address_of_line "$(line_of "$1")"; }
# The source of the first line of blink.rst at the address, tabs expanded.
rst_source_at() {
  expand "$work/blink.rst" | awk -v a="00$1" 'substr($0, 7, 6) == a { print substr($0, 41); exit }' |
    sed 's/^ *//'
}
main=$(grep '^L:G\$main\$' "$work/blink.cdb" | sed 's/.*://')
main=$(printf '%04X' "0x$main")
total=$(grep '^L:G\$total\$' "$work/blink.cdb" | sed 's/.*://')
total=$(printf 'D:%04XH   total' "0x$total")

# Both windows open, the C source on top.
start
expect "Отладчик программу загрузил."
keys Enter
expect "Alt-X Exit"
keys F3
expect "Open Module"
keys C-a C-y blink.rst Enter
expect "═ blink.rst ═"
keys F3
expect "Open Module"
keys C-a C-y blink.c Enter
expect "═ blink.c ═"

# A watch on total, picked by its C name; the Watches window shown.
keys C-F7
expect "Add Watch"
keys Down
expect "$total"
keys Down Down Down Enter Enter
keys M-v Down Down Down Down Down Enter
expect "total= 0"
i=0
while ! screen | grep -q "═ blink.c ═" && [ $i -lt 5 ]; do keys F6; i=$((i + 1)); done
expect "═ blink.c ═"

# F8 from reset runs through the start-up code to main, then by C lines.
keys F8
expect "Start=$main"
for text in "ticks++" "history[ticks & 3]" "total += wait"; do
  keys F8
  expect "Start=$(address_of "$text")"
done
# F7 over calls: round the loop once more, until total has its first sum.
for text in "led = !led" "P1_0 = led" "pulse()" "ticks++" "history[ticks & 3]" "total += wait" "led = !led"; do
  keys F7
  expect "Start=$(address_of "$text")"
done
expect "total= 1"

# F4 on a line in wait; the .rst window shows the same place.
ups=$(( $(line_of "led = !led") - $(line_of "sum += n") ))
i=0
while [ $i -lt $ups ]; do keys Up; i=$((i + 1)); done
keys F4
sum=$(address_of "sum += n")
expect "Start=$sum"
keys F6
i=0
while ! screen | grep -q "═ blink.rst ═" && [ $i -lt 5 ]; do keys F6; i=$((i + 1)); done
expect "═ blink.rst ═"
expect "$(rst_source_at "$sum")"

# Alt-X saves the desktop; the next start brings both windows and the watch back.
keys M-x
[ "$(wait_exit)" = 0 ] || fail "simdbg did not end with exit code 0"
start
expect "blink.rst"
expect "blink.c"
expect "total="
keys M-x
[ "$(wait_exit)" = 0 ] || fail "the second run did not end with exit code 0"
echo "SDCC end-to-end: all steps passed"
