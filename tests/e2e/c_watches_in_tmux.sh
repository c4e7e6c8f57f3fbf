#!/bin/sh
# Watches on C variables in simdbg as their user meets them, in a tmux pane
# of 80x25, on a firmware SDCC builds in the large model with --stack-auto
# in a folder below its source: Open Module offers ../watched.c; names typed
# into Add Watch (a struct, an enum, a name that is none, refused with a
# box); in average the locals its lists offer (a stack local, register
# locals); out of average they are out of scope; Alt-X and the restored
# desktop brings the watches back.
# Usage: c_watches_in_tmux.sh SIMDBG HELP_DIR FIXTURE_DIR. Exit 77: no tmux
# or no SDCC.
set -u
. "$(dirname "$0")/tmux_pane.sh"
program=simdbg
simdbg=$(absolute "$1")
helpdir=$(absolute "$2")
fixture=$3
command -v tmux >/dev/null 2>&1 || exit 77
command -v sdcc >/dev/null 2>&1 || exit 77

pane_workspace c-watches-e2e e2e
mkdir -p "$work/build"
cp "$fixture/watched.c" "$work/"
(cd "$work/build" && sdcc -mmcs51 --debug --model-large --stack-auto ../watched.c >/dev/null 2>&1) ||
  fail "SDCC did not build the firmware"

start() {
  start_pane c-watches-e2e "cd build && ICD='$helpdir' TERM=xterm-256color '$simdbg' watched.ihx 2>'$work/stderr'"
}
steps() {
  i=0
  while [ $i -lt "$1" ]; do keys F8; i=$((i + 1)); done
}

start
expect "Отладчик программу загрузил."
keys Enter
expect "Alt-X Exit"

# The source lies above the build folder: Open Module offers it there.
keys F3
expect "../watched.c"
keys Tab Down Enter
expect "═ ../watched.c ═"

# Into main, past the lines that set the struct.
steps 7
expect "samples\\[k\\] = k \\* 100;"

# Typed names: a struct, an enum; BIG is no variable and is refused.
keys C-F7
expect "Add Watch"
keys -l st
keys M-s
keys -l now
keys M-a
keys -l BIG
keys Enter
expect "BIG is not a variable of the"
keys Enter
expect "st= {min = 3, max = -2, state = STOPPED}"
expect "now= RUNNING"

# Into average: its locals as the lists offer them, the stack local from
# the function's frame, the register locals marked as such.
steps 12
expect "int average(unsigned char count)"
keys C-F7
expect "Add Watch"
keys Down
expect "I:0024H   sum"
keys End Enter
keys M-s
keys -l count
keys Enter
expect "sum= 3"
expect "count= 4 \\[r7\\]"
steps 3
expect "sum= 0"

# Back in main the locals of average are out of scope.
steps 11
expect "sum= <not in scope: a local of average>"
expect "count= <not in scope: a local of average>"

# Alt-X saves the desktop; the next start brings the watches back, on a
# chip whose external RAM the program has not yet set.
keys M-x
[ "$(wait_exit)" = 0 ] || fail "simdbg did not end with exit code 0"
start
expect "st= {min = 0, max = 0, state = IDLE}"
expect "sum= <not in scope: a local of average>"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "the second run did not end with exit code 0"
echo "C watches end-to-end: all steps passed"
