#!/bin/sh
# simdbg --peripherals in a tmux pane of 80x25, the Peripherals window as a
# user opens it from the View menu: on the example program, with a timer
# started by an edit in the SFR window and counted by steps, kept in
# tarvik.sav and shown again by a plain simdbg; then on Intel's Tiny BASIC
# stopped where it has set up its serial port.
# Usage: peripherals_window_in_tmux.sh SIMDBG HELP_DIR EXAMPLES_DIR TINY_BASIC_DIR.
# Exit 77: no tmux, or no Tiny BASIC folder.
set -u
. "$(dirname "$0")/tmux_pane.sh"
program=simdbg
simdbg=$(absolute "$1")
helpdir=$(absolute "$2")
examples=$(absolute "$3")
tinybasic=$4
command -v tmux >/dev/null 2>&1 || exit 77
[ -f "$tinybasic/TB51.HEX" ] || exit 77

pane_workspace periphwin-e2e e2e
cp "$examples"/PROGRAM.HEX "$examples"/PROGRAM.MAP "$examples"/*.LST "$work"/

start() {
  start_pane periph-e2e "ICD='$helpdir' TERM=xterm-256color '$simdbg' $* 2>'$work/stderr'"
}

# F8, then a wait until the run status line shows the step done: keys
# typed while the simulator steps are dropped.
step() {
  before=$(screen | head -1)
  keys F8
  i=0
  while [ "$(screen | head -1)" = "$before" ] && [ $i -lt 600 ]; do sleep 0.1; i=$((i + 1)); done
  [ $i -lt 600 ] || fail "a step did not end"
}

# F6 until the active window (the one framed in double lines) is TITLE.
select_window() {
  i=0
  while ! screen | grep "╔" | grep -q -- "$1"; do
    [ $i -lt 12 ] || fail "no window $1 to select"
    keys F6
    i=$((i + 1))
  done
}

# Peripherals is the last item but one of the View menu.
open_peripherals() {
  keys M-v
  expect "Peripherals"
  keys Up Up Enter
  expect "Timer  Mode"
}

start --peripherals
expect "Отладчик программу загрузил."
keys Enter
keys F3
expect "Open Module"
keys MAIN.LST Enter
expect "MAIN.LST"
step
step
step
open_peripherals
expect "8052 at 11.0592 MHz, serial line 9600 baud"
expect "T0     0 13-bit         osc/12  stopped: TR0=0"

# TR0 in TCON (88h) and mode 1 in TMOD (89h), typed into the SFR window.
keys M-s
expect "SFRs"
keys Tab Right Right Right Right Right Right Right Right Right Right Right Right Right Right \
  Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right Right
keys 1 0 Right 0 1 Enter
select_window Peripherals
expect "T0     1 16-bit         osc/12  running"

# Steps from the listing: timer 0 counts.
select_window MAIN.LST
step
step
select_window Peripherals
expect "T0     1 16-bit         osc/12  running"
screen | grep "T0     1 16-bit" | grep -q "running               0000" &&
  fail "timer 0 did not count while stepping"

keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit code after Alt-X"

# Plain simdbg restores the window; there is no crystal to rate by.
start
expect "Peripherals not simulated: no crystal, rates -"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit code of the plain run"

# Tiny BASIC: from S_INIT, skip the check of RXD (start at CLR TR1) and run
# to the wait for the space, after the serial port and timer 1 are set up.
rm -f "$work"/*
cp "$tinybasic/TB51.HEX" "$work/program.hex"
cp "$tinybasic/TB51.LST" "$work/"
start --peripherals --baud 4800
expect "Отладчик программу загрузил."
keys Enter
keys F3
expect "Open Module"
keys TB51.LST Enter
expect "program.map"
keys Enter
expect "TB51.LST"
step
expect "S_INIT"
keys Down Down Down Down Down Down Down F2
keys Down Down Down Down Down F4
expect "Start=0043"
open_peripherals
expect "8052 at 11.0592 MHz, serial line 4800 baud"
expect "Serial 1 8-bit UART      REN=1 SM2=0 TI=1 RI=0 TB8=1 RB8=0"
expect "112.5 bit/s  timer 1 (stopped), SMOD=0 --baud 4800 off by -97.7%"
expect "T1     2 8-bit reload   osc/12  stopped: TR1=0        00    00     -"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit code after Tiny BASIC"
echo "Peripherals window end-to-end: all steps passed"
