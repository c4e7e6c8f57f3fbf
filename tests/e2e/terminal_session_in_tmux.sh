#!/bin/sh
# The debuggers as jobs of a terminal session, in tmux panes: the text cursor
# under several terminal types, no terminal answer left for the shell after
# an early end, SIGTERM and SIGHUP ending the session with its desktop saved,
# a program started in the background that is told to end, and the screen
# drawn again at once when a stopped run continues or the terminal grows
# during the run.
# Usage: terminal_session_in_tmux.sh SIMDBG TARVIK51 HELP_DIR EXAMPLES_DIR
#        TARVIK_FIXTURES. Exit 77: no tmux.
set -u
. "$(dirname "$0")/tmux_pane.sh"
program=simdbg
simdbg=$(absolute "$1")
tarvik51=$(absolute "$2")
helpdir=$(absolute "$3")
examples=$(absolute "$4")
fixtures=$(absolute "$5")
command -v tmux >/dev/null 2>&1 || exit 77

pane_workspace icdterm-session session
cp "$examples"/PROGRAM.HEX "$examples"/PROGRAM.MAP "$examples"/*.LST "$work"/
cp "$fixtures"/SAMPLE.LST "$fixtures"/DEMO.MAP "$fixtures"/DEMO.HEX "$work"/

start() { start_pane icdterm-session "$1"; }

# simdbg started through a script that leaves its process id in pid (other
# tests run the same program at the same time).
cat >"$work/run-simdbg" <<END
#!/bin/sh
echo \$\$ >'$work/pid'
ICD='$helpdir' TERM=\${1:-xterm-256color} exec '$simdbg'
END
chmod +x "$work/run-simdbg"
simdbg_command() { rm -f "$work/pid"; echo "'$work/run-simdbg' ${1:-}"; }

simdbg_pid() {
  i=0
  while [ $i -lt 600 ]; do
    [ -s "$work/pid" ] && { cat "$work/pid"; return 0; }
    sleep 0.1
    i=$((i + 1))
  done
  fail "simdbg never started"
}

# Waits up to 60 s until the process is stopped.
wait_stopped() {
  i=0
  while [ $i -lt 600 ]; do
    [ "$(cut -d' ' -f3 "/proc/$1/stat" 2>/dev/null)" = T ] && return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "process $1 never stopped"
}

# Waits up to 60 s until the process has ended.
wait_gone() {
  i=0
  while [ $i -lt 600 ]; do
    [ -e "/proc/$1" ] || return 0
    sleep 0.1
    i=$((i + 1))
  done
  fail "process $1 never ended"
}

# The CPU window's edit cursor is visible whatever the terminal type.
for term in xterm-256color tmux-256color screen-256color screen; do
  start "$(simdbg_command $term) 2>/dev/null"
  expect "Отладчик программу загрузил."
  keys Enter
  keys M-c
  expect "ACC="
  [ "$(tmux -L "$socket" display -p -t "$pane" '#{cursor_flag}')" = 1 ] ||
    fail "no text cursor in the CPU window with TERM=$term"
  keys M-x
  [ "$(wait_exit)" = 0 ] || fail "Alt-X with TERM=$term"
  rm -f "$work/tarvik.sav"
done

# An end right after start (ICD unset) reads the terminal's answer to the
# program's query: nothing is left in the input for the shell.
for attempt in 1 2 3 4 5; do
  start "TERM=xterm-256color '$simdbg' 2>/dev/null; stty -icanon -echo min 0 time 5; \
head -c 64 | od -An -c >'$work/left'"
  wait_exit >/dev/null
  [ -s "$work/left" ] && fail "left for the shell (attempt $attempt): $(cat "$work/left")"
done

# SIGTERM and SIGHUP end the session as Alt-X does: the desktop is saved
# (the restored one has no first-start box), the exit code tells the signal.
for ending in TERM:15 HUP:1; do
  signal=${ending%:*}
  rm -f "$work/tarvik.sav"
  start "$(simdbg_command)"
  expect "Отладчик программу загрузил."
  keys Enter
  keys M-c
  expect "ACC="
  kill -$signal "$(simdbg_pid)"
  code=$(wait_exit)
  [ "$code" = $((128 + ${ending#*:})) ] || fail "exit code $code after SIG$signal"
  [ -s "$work/tarvik.sav" ] || fail "no desktop saved on SIG$signal"
  start "$(simdbg_command)"
  expect "ACC="
  screen | grep -q "Отладчик программу загрузил." && fail "desktop not restored after SIG$signal"
  keys M-x
  wait_exit >/dev/null
done

# Started in the background (timeout runs it in a process group of its own),
# each program waits stopped for the terminal; the SIGTERM that timeout then
# sends ends it, and tarvik51 still writes its report.
rm -f "$work/tarvik.sav" "$work/report.txt"
start "ICD='$helpdir' TERM=xterm-256color timeout 4 '$simdbg' 2>/dev/null"
code=$(wait_exit)
[ "$code" = 124 ] || fail "simdbg under timeout ended with $code"
[ -e "$work/tarvik.sav" ] && fail "a desktop was saved by a session that never started"
start "MCS51_QUIET=1 TERM=xterm-256color timeout 4 '$tarvik51' DEMO SAMPLE report.txt"
code=$(wait_exit)
[ "$code" = 124 ] || fail "tarvik51 under timeout ended with $code"
grep -q "SIGTERM" "$work/report.txt" 2>/dev/null || fail "tarvik51 wrote no report: $(cat "$work/report.txt" 2>&1)"

# In an interactive shell with job control: a run stopped from outside is
# drawn again at once when it continues in the foreground; a program
# started with & waits stopped for the terminal, and kill %1 ends it.
command -v bash >/dev/null 2>&1 || { echo "PASS (no bash: job control not tried)"; exit 0; }
start "bash --norc --noprofile -i"
keys "PS1='$ '; clear" Enter
keys "$(simdbg_command)" Enter
expect "Отладчик программу загрузил."
keys Enter
keys F3
keys MAIN.LST Enter
expect "Example program, assembler module."
keys C-F4
expect "Прогон в Реальном Времени"
kill -TSTP "$(simdbg_pid)"
expect "Stopped"
keys "clear; fg" Enter
expect "Прогон в Реальном Времени"
expect "Example program, assembler module."
# The terminal grows while the run goes on: the desktop is laid out for the
# new size at once, its pattern fills the new rows and the status line
# stands at the new bottom.
tmux -L "$socket" resize-window -t "$pane" -x 100 -y 30
expect_row 30 "Прогон в Реальном Времени"
expect_row 29 "░░░░"
running=$(simdbg_pid)
keys Escape
expect "Принудительный останов произведен."
keys Enter
keys M-x
wait_gone "$running"
keys "clear; $(simdbg_command) &" Enter
wait_stopped "$(simdbg_pid)"
# The shell tells of the ended job before its next prompt, or jobs -l
# does once the job has ended: ask until it has.
keys "kill %1" Enter
i=0
until screen | grep -q "Exit 1"; do
  [ $i -lt 60 ] || fail "the job never ended"
  keys "jobs -l" Enter
  sleep 1
  i=$((i + 1))
done
echo "PASS"
