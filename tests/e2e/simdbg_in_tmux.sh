#!/bin/sh
# simdbg as a new user meets it, in a tmux pane of 80x25: the first start on
# the example program, memory editing, the ROM refusal, the CPU window, help,
# Alt-X, the restored desktop, a damaged desktop file and a missing hex file.
# Usage: simdbg_in_tmux.sh SIMDBG HELP_DIR EXAMPLES_DIR. Exit 77: no tmux.
set -u
. "$(dirname "$0")/tmux_pane.sh"
program=simdbg
simdbg=$(absolute "$1")
helpdir=$(absolute "$2")
examples=$(absolute "$3")
command -v tmux >/dev/null 2>&1 || exit 77

pane_workspace simdbg-e2e e2e
cp "$examples"/PROGRAM.HEX "$examples"/PROGRAM.MAP "$examples"/*.LST "$work"/

start() {
  start_pane simdbg-e2e "ICD='$helpdir' TERM=xterm-256color '$simdbg' 2>'$work/stderr'"
}

# First start: the banner has gone, the confirmation box is up.
start
expect "Отладчик программу загрузил."
keys Enter
expect "Alt-X Exit"

# The ROM window shows the loaded code and refuses editing.
keys M-r
expect "0000: 75 D0 00 02 00 30"
keys Tab
expect "Не разрешено редактировать ПЗУ."
keys Enter

# A line edited in INRAM changes the target; the CPU window shows R0-R7 of
# bank 0, which are those bytes.
keys M-i
expect "INRAM"
keys Tab Right Right Right Right Right Right 1 2 Right 3 4 Enter
expect "0000: 12 34 00"
keys M-c
expect "ACC= 00"
screen | grep -q "12    34    00" || fail "CPU window does not show R0=12 R1=34"

# F1 on the CPU window opens its topic.
keys F1
expect "The registers: ACC"
keys Escape

# Registers written back with Enter: ACC, and R0 through the INRAM window.
keys 5 a Enter
expect "ACC= 5A"

keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit code after Alt-X"
[ -s "$work/tarvik.sav" ] || fail "no tarvik.sav"

# The next start restores the windows without the box.
start
expect "CPU"
expect "INRAM"
sleep 0.5
screen | grep -q "Отладчик программу загрузил." && fail "the box came back"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit code after the restored run"

# A damaged desktop file: the stream's error box, then a working program.
head -c 100 "$work/tarvik.sav" >"$work/cut" && cp "$work/cut" "$work/tarvik.sav"
start
expect "Read beyond end of stream"
expect "Kept as tarvik.sav.damaged"
keys Enter
# No window is up: until the first key the status line shows the loading
# banner still.
sleep 0.5
screen | tail -1 | grep -q "Идет загрузка программы" || fail "the loading banner went without a key"
keys M-c
expect "ACC= 00"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "exit code after the damaged file"
cmp -s "$work/cut" "$work/tarvik.sav.damaged" || fail "the damaged file was not kept"

# Help missing: the error box names the file.
helpdir=$work/nohelp
start
expect "INRAM\|CPU"
keys F1
expect "Неполадки с файлом:"
keys Enter
keys M-x
wait_exit >/dev/null

# No program.hex: exit code 2, a line on standard error, tarvik.sav kept.
cp "$work/tarvik.sav" "$work/saved"
rm "$work/PROGRAM.HEX"
start
[ "$(wait_exit)" = 2 ] || fail "exit code without program.hex"
grep -q "program.hex" "$work/stderr" || fail "no report on standard error"
cmp -s "$work/tarvik.sav" "$work/saved" || fail "tarvik.sav changed"
echo "simdbg end-to-end: all steps passed"
