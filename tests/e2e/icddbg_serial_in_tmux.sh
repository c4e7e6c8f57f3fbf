#!/bin/sh
# icddbg in a tmux pane of 80x25 against icdemu --peripherals, an 8052 board
# whose serial port is a second pseudo-terminal: Intel's Tiny BASIC (TB51.HEX
# of the shared real programs, as program.hex) loaded through the ICD, its
# listing opened with F3 (it has no link map), Ctrl-F4 running it non-stop;
# on the serial port a typed space brings the banner at 4800 baud and
# PRINT 2+2 the 4; Esc halts the chip, Alt-X ends the session.
# Usage: icddbg_serial_in_tmux.sh ICDDBG ICDEMU HELP_DIR SHARED_DIR. Exit 77:
# no tmux or no Tiny BASIC.
set -u
. "$(dirname "$0")/tmux_pane.sh"
program=icddbg
icddbg=$(absolute "$1")
icdemu=$(absolute "$2")
helpdir=$(absolute "$3")
basic="$4/realdata/intel-asm51-tinybasic"
command -v tmux >/dev/null 2>&1 || exit 77
[ -f "$basic/TB51.HEX" ] || exit 77

work=$(mktemp -d)
run=0
socket="icddbg-serial-e2e-$$-$run"
pane="e2e"
emulator=""
terminal=""
trap 'tmux -L "$socket" kill-server 2>/dev/null; [ -n "$terminal" ] && kill "$terminal";
  [ -n "$emulator" ] && kill "$emulator"; rm -rf "$work"' EXIT
cp "$basic/TB51.HEX" "$work/program.hex"
cp "$basic/TB51.LST" "$work/"

fail() {
  echo "FAIL: $1"
  echo "--- screen:"
  screen
  echo "--- serial port:"
  od -c "$work/serial.out" 2>/dev/null | tail -20
  echo "--- icdemu:"
  cat "$work/emulator.err" 2>/dev/null
  exit 1
}

# The ICD's line on the first line icdemu prints, the serial port's on the
# second.
: >"$work/emulator.out"
"$icdemu" --peripherals --baud 4800 >"$work/emulator.out" 2>"$work/emulator.err" &
emulator=$!
i=0
while [ "$(wc -l <"$work/emulator.out")" -lt 2 ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
line=$(sed -n 1p "$work/emulator.out")
serial=$(sed -n 2p "$work/emulator.out")
[ -c "$line" ] && [ -c "$serial" ] || fail "icdemu printed no two pseudo-terminals"

# The terminal on the serial port: what the chip sends collects in
# serial.out; send types keys one at a time, as a person types.
cat "$serial" >"$work/serial.out" &
terminal=$!
send() {
  text=$1
  while [ -n "$text" ]; do
    rest=${text#?}
    printf '%s' "${text%"$rest"}" >"$serial"
    text=$rest
    sleep 0.05
  done
}
# Waits up to 60 s for a line the chip sent (CR LF ended).
expect_serial() {
  i=0
  while [ $i -lt 600 ]; do
    tr -d '\r' <"$work/serial.out" | grep -q -x -- "$1" && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "the serial port never showed: $1"
}

start_pane icddbg-serial-e2e \
  "ICD_COM1='$line' ICD='$helpdir' TERM=xterm-256color '$icddbg' COM1 2>'$work/stderr'"
expect "Отладчик программу загрузил."
keys Enter
expect "Start=0000"
keys F3
expect "Open Module"
keys T B 5 1 . L S T Enter
# An assembler's program has no link map: the box says so, then the listing.
expect "program.map"
keys Enter
expect "TB51.LST"

# After the reset there is no stop point: Ctrl-F4 runs until Esc.
keys C-F4
expect "Прогон в Реальном Времени"
send " "
expect_serial "MCS-51 TINY BASIC V2.2"
expect_serial "OK"
send "PRINT 2+2"
printf '\r' >"$serial"
expect_serial "4"

keys Escape
expect "Принудительный останов произведен."
keys Enter
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit code after Alt-X"
echo "icddbg with an 8052's serial port end-to-end: all steps passed"
