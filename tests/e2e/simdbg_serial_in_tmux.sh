#!/bin/sh
# simdbg on the 8052 with its serial port in the Serial window, in tmux
# panes of 80x25 and 132x43: Intel's Tiny BASIC (TB51.HEX of the shared real
# programs, as program.hex) at 4800 baud in real time, its listing opened
# with F3; View, Serial opens the window, Ctrl-F4 in the listing runs the
# program, a typed space brings the banner and PRINT 2+2 the 4 in the
# window; Esc stops the run, F8 steps with the session still in sight, and
# the next start restores the window. Then the line on a pseudo-terminal:
# its path in the title, what the chip sends on it in the window.
# Usage: simdbg_serial_in_tmux.sh SIMDBG HELP_DIR SHARED_DIR. Exit 77: no
# tmux or no Tiny BASIC.
set -u
. "$(dirname "$0")/tmux_pane.sh"
program=simdbg
simdbg=$(absolute "$1")
helpdir=$(absolute "$2")
basic="$3/realdata/intel-asm51-tinybasic"
command -v tmux >/dev/null 2>&1 || exit 77
[ -f "$basic/TB51.HEX" ] || exit 77

pane_workspace simdbg-serial-e2e e2e
cp "$basic/TB51.HEX" "$work/program.hex"
cp "$basic/TB51.LST" "$work/"

start() {
  start_pane simdbg-serial-e2e \
    "ICD='$helpdir' TERM=xterm-256color '$simdbg' --peripherals --baud 4800 --realtime $3 2>'$work/stderr'" \
    "$1" "$2"
}

# Keys one at a time, as a person types.
type_text() {
  for key in "$@"; do keys "$key"; done
}

# The Serial window from the View menu: its last item.
open_serial_window() {
  keys F10
  keys Right
  keys Enter
  expect "Perform Analyser"
  keys Up
  keys Enter
  expect "═ Serial"
}

session_at() {
  width=$1
  height=$2
  rm -f "$work/tarvik.sav"
  start "$width" "$height" ""
  expect "Отладчик программу загрузил."
  keys Enter
  keys F3
  expect "Open Module"
  type_text T B 5 1 . L S T Enter
  # An assembler's program has no link map: the box says so, then the listing.
  expect "program.map"
  keys Enter
  expect "TB51.LST"
  open_serial_window

  # Back in the listing: after the reset there is no stop point, Ctrl-F4
  # runs until Esc while the keys go to the chip.
  keys F6
  expect "═ TB51.LST"
  keys C-F4
  expect "Прогон в Реальном Времени"
  keys Space
  expect "│MCS-51 TINY BASIC V2.2 "
  expect "│OK "
  type_text P R I N T Space 2 + 2 Enter
  expect "│4  *│$"

  keys Escape
  expect "Принудительный останов произведен."
  keys Enter
  expect "Start=0000"
  keys F8
  expect "Start=0026"
  screen | grep -q "│>PRINT 2+2 " || fail "the session left the Serial window after F8"
  screen | grep -q "│4  *│$" || fail "the answer left the Serial window after F8"

  keys M-x
  [ "$(wait_exit)" = 0 ] || fail "exit code after Alt-X at ${width}x$height"
  [ -s "$work/tarvik.sav" ] || fail "no tarvik.sav at ${width}x$height"

  # The next start restores the windows, the Serial window at its place;
  # the listing says again that it has no map.
  start "$width" "$height" ""
  expect "program.map"
  keys Enter
  keys F6
  expect "═ Serial ═"
  [ "$(screen | grep -n "═ Serial ═" | cut -d: -f1)" = "$((height - 6))" ] ||
    fail "the Serial window is not back at the desktop's bottom at ${width}x$height"
  keys M-x
  [ "$(wait_exit)" = 0 ] || fail "exit code after the restored run at ${width}x$height"
}

session_at 80 25
session_at 132 43

# The line on a pseudo-terminal: simdbg names it on stderr before it takes
# the screen and in the window's title; the chip's output shows in the
# window as it goes out on the line.
rm -f "$work/tarvik.sav"
start 80 25 "--uart pty"
expect "Отладчик программу загрузил."
keys Enter
line=$(sed -n 's/^simdbg: serial line on //p' "$work/stderr")
[ -c "$line" ] || fail "no pseudo-terminal named on stderr"
keys F3
expect "Open Module"
type_text T B 5 1 . L S T Enter
expect "program.map"
keys Enter
open_serial_window
expect "Serial $line"
keys F6
keys C-F4
expect "Прогон в Реальном Времени"
cat "$line" >"$work/serial.out" &
reader=$!
printf ' ' >"$line"
expect "│MCS-51 TINY BASIC V2.2 "
kill "$reader"
grep -q "MCS-51 TINY BASIC V2.2" "$work/serial.out" || fail "the banner did not go out on $line"
keys Escape
expect "Принудительный останов произведен."
keys Enter
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit code after Alt-X with the pseudo-terminal"
echo "simdbg with the Serial window end-to-end: all steps passed"
