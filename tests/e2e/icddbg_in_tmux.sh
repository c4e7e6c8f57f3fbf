#!/bin/sh
# icddbg as a new user meets it, in a tmux pane of 80x25, against icdemu on a
# pseudo-terminal: the example program loaded into the emulator, stepping and
# running to the cursor in MAIN.LST, memory written and read back, the Trace
# Buffer and the Perform Analyser from the View menu, Esc halting a run (the
# terminal resized meanwhile, and laid out at once), Alt-X;
# then a device that cannot be opened and an ICD that does not answer, at
# start and in the middle of the session, each ending with its box and exit
# code 0; SIGHUP saving the desktop; --xtal giving the Peripherals window
# the board's crystal.
# Usage: icddbg_in_tmux.sh ICDDBG ICDEMU HELP_DIR EXAMPLES_DIR. Exit 77: no tmux.
set -u
. "$(dirname "$0")/tmux_pane.sh"
program=icddbg
icddbg=$(absolute "$1")
icdemu=$(absolute "$2")
helpdir=$(absolute "$3")
examples=$(absolute "$4")
command -v tmux >/dev/null 2>&1 || exit 77

work=$(mktemp -d)
run=0
socket="icddbg-e2e-$$-$run"
pane="e2e"
emulator=""
stop_emulator() {
  # Continued too, in case it was stopped to fall silent.
  [ -n "$emulator" ] && kill "$emulator" 2>/dev/null && kill -CONT "$emulator" 2>/dev/null
  emulator=""
}
# A killed server leaves its socket behind.
end_server() {
  tmux -L "$socket" kill-server 2>/dev/null
  rm -f "${TMUX_TMPDIR:-/tmp}/tmux-$(id -u)/$socket"
}
trap 'end_server; stop_emulator; rm -rf "$work"' EXIT
cp "$examples"/PROGRAM.HEX "$examples"/PROGRAM.MAP "$examples"/*.LST "$work"/

fail() {
  echo "FAIL: $1"
  echo "--- screen:"
  tmux -L "$socket" capture-pane -p -t "$pane" 2>/dev/null
  echo "--- icdemu:"
  cat "$work/emulator.err" 2>/dev/null
  exit 1
}

# Starts icdemu with the given options and sets line to its slave's path.
start_emulator() {
  stop_emulator
  : >"$work/emulator.out"
  "$icdemu" "$@" >"$work/emulator.out" 2>"$work/emulator.err" &
  emulator=$!
  i=0
  while [ ! -s "$work/emulator.out" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
  line=$(head -n 1 "$work/emulator.out")
  [ -c "$line" ] || fail "icdemu printed no pseudo-terminal"
}

# icddbg started through a script that leaves its process id in pid.
cat >"$work/run-icddbg" <<END
#!/bin/sh
echo \$\$ >'$work/pid'
exec '$icddbg' "\$@"
END
chmod +x "$work/run-icddbg"

icddbg_pid() {
  i=0
  while [ ! -s "$work/pid" ] && [ $i -lt 50 ]; do sleep 0.1; i=$((i + 1)); done
  [ -s "$work/pid" ] || fail "icddbg never started"
  cat "$work/pid"
}

# Runs icddbg COM1 (after the options given after the device) in a fresh
# tmux server with ICD_COM1 set to the device; the pane's terminal settings
# are kept before and after.
start() {
  device=$1
  shift
  rm -f "$work/exit" "$work/stty.before" "$work/stty.after" "$work/pid"
  end_server
  run=$((run + 1))
  socket="icddbg-e2e-$$-$run"
  tmux -L "$socket" new-session -d -s "$pane" -x 80 -y 25 \
    "cd '$work' && stty -g >stty.before && ICD_COM1='$device' ICD='$helpdir' TERM=xterm-256color '$work/run-icddbg' $* COM1 2>'$work/stderr'; echo \$? >'$work/exit'; stty -g >stty.after; sleep 60"
}

terminal_restored() {
  [ -s "$work/stty.after" ] && cmp -s "$work/stty.before" "$work/stty.after" ||
    fail "terminal settings not restored"
}

# The program is loaded into the emulator; the start line is the reset vector.
start_emulator --channels 90,00,08,91 --period 16
start "$line"
expect "Отладчик программу загрузил."
keys Enter
expect "Start=0000"

# F3 opens MAIN.LST; F8 steps through the bank selection and LJMP START to
# the stack set-up.
keys F3
expect "Open Module"
keys M A I N . L S T Enter
expect "MAIN.LST"
keys F8
expect "Start=0003"
keys F8
expect "Start=0030"
keys F8
expect "Start=0033"
# A key that arrives during a step is read and dropped, so one F8 at a time.
keys F8
expect "Start=0035"
keys F8
expect "Start=0036"

# F4 on MOV TOTAL,R7 runs one pass in the emulator: CLEAR's 127 loops, FILLBUF
# and CHECKSUM, whose sum of XBUF (PASS = 1) arrives in R7.
keys Down Down Down Down Down Down Down Down
expect "Stop=0049"
keys F4
expect "Start=0049"
expect "R7=88"

# A line edited in INRAM is written to the chip; F9 drops the engine's copies,
# so what shows afterwards was read back from the emulator.
keys M-i
expect "INRAM"
keys Tab Right Right Right Right Right Right 1 2 Right 3 4 Enter
keys F9
expect "0000: 12 34"
expect "0030: 01 00"
keys M-F3

# The Trace Buffer shows the probe's waveforms: some channel changes level.
keys M-v
expect "Trace Buffer"
keys Down Down Down Down Down Down Enter
expect "Trace0"
screen | sed -n 3,14p | grep -q "┐\|└\|┘\|┌" || fail "no waveform in the Trace Buffer"

# The Perform Analyser shows cycles counted in MAIN's code range.
keys M-v
keys Down Down Down Down Down Down Down Enter
expect "Perform"
screen | grep -q "1:█" || fail "no count for MAIN's code range"

# Run non-Stop from the listing runs for ever; Esc halts the chip. The
# terminal grows meanwhile: the desktop takes the new size at once, drawn
# from the engine's copies while the chip runs, and keeps it afterwards.
keys M-F3
keys M-F3
expect "Start=0049"
keys C-F4
expect "Прогон в Реальном Времени"
tmux -L "$socket" resize-window -t "$pane" -x 100 -y 30
expect_row 30 "Прогон в Реальном Времени"
expect_row 29 "░░░░"
keys Escape
expect "Принудительный останов произведен."
keys Enter
expect "Start=0000"
screen | sed -n 30p | grep -q "Alt-X Exit" || fail "the desktop kept its size from before the run"

keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit code after Alt-X"
terminal_restored
[ -s "$work/tarvik.sav" ] || fail "no tarvik.sav"
stop_emulator

# A device that cannot be opened: the box, then exit code 0.
start /nonexistent
expect "Неверный номер СОМа"
keys Enter
[ "$(wait_exit)" = 0 ] || fail "exit code with a bad device"
terminal_restored

# No answer to the first command: the box after the answer time-out, exit
# code 0, and the device's settings as they were before icddbg opened it.
start_emulator --drop-answer 1
stty -g -F "$line" >"$work/line.before" 2>/dev/null
began=$(date +%s)
start "$line"
expect "Нет ответа от внутрисхемной"
[ $(($(date +%s) - began)) -le 6 ] || fail "the no-answer box came late"
keys Enter
[ "$(wait_exit)" = 0 ] || fail "exit code without an answer"
terminal_restored
stty -g -F "$line" >"$work/line.after" 2>/dev/null
if [ -s "$work/line.before" ]; then
  cmp -s "$work/line.before" "$work/line.after" || fail "device settings not restored"
fi

# An ICD that stops answering in the middle of the session: F9 on the line
# of START, whose values come from the SFRs, shows the no-answer box (the
# repaint under it reads no more), and Enter ends the program with code 0.
rm -f "$work/tarvik.sav"
start_emulator --channels 90,00,08,91 --period 16
start "$line"
expect "Отладчик программу загрузил."
keys Enter
keys F3
expect "Open Module"
keys M A I N . L S T Enter
expect "MAIN.LST"
keys F8
expect "Start=0003"
keys F8
expect "Start=0030"
kill -STOP "$emulator"
keys F9
expect "Нет ответа от внутрисхемной"
keys Enter
code=$(wait_exit)
kill -CONT "$emulator"
[ "$code" = 0 ] || fail "exit code $code after the ICD fell silent"
terminal_restored
stop_emulator

# SIGHUP (the terminal window closed) ends the session as Alt-X does: the
# desktop is saved, and the exit code tells the signal.
rm -f "$work/tarvik.sav"
start_emulator
start "$line"
expect "Отладчик программу загрузил."
keys Enter
kill -HUP "$(icddbg_pid)"
code=$(wait_exit)
[ "$code" = 129 ] || fail "exit code $code after SIGHUP"
[ -s "$work/tarvik.sav" ] || fail "no desktop saved on SIGHUP"
stop_emulator

# --xtal tells the Peripherals window the board's crystal: the timers'
# rates follow from it (timer 1 stopped after reset shows none).
rm -f "$work/tarvik.sav"
start_emulator
start "$line" --xtal 12
expect "Отладчик программу загрузил."
keys Enter
keys M-v
expect "Peripherals"
keys Up Up Enter
expect "Timer  Mode"
expect "at 12 MHz"
expect "stopped: TR1=0        0000  -      -"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit code after --xtal"
stop_emulator
echo "icddbg end-to-end: all steps passed"
