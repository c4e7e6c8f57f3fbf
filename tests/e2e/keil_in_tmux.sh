#!/bin/sh
# simdbg on programs Keil's tools built, as their user meets them, in a tmux
# pane of 100x30: the C51 and A51 program given as its absolute object, its
# STARTUP.LST, test.c and the compiler's test.LST opened with F3, F4 and F8
# through the start-up code into main and on by C lines, each stop at the
# address the map's LINE# record gives; the compiler's listing with its
# assembly part, stepped by instruction; a local watched with the type the
# object gives it; the scheduler's object with a module's listing whose lines
# show the addresses the program runs them at; and a file of neither format
# refused with a box.
# Usage: keil_in_tmux.sh SIMDBG HELP_DIR REALDATA_DIR. Exit 77: no tmux or no
# real-data folder.
set -u
. "$(dirname "$0")/tmux_pane.sh"
program=simdbg
simdbg=$(absolute "$1")
helpdir=$(absolute "$2")
realdata=$3
command -v tmux >/dev/null 2>&1 || exit 77
[ -f "$realdata/keil-bl51-at89c4051/Test_89C4051" ] || exit 77

pane_workspace keil-e2e e2e
cp "$realdata"/keil-bl51-at89c4051/* "$realdata"/keil-bl51-a51-scheduler/* "$work"/
chmod u+w "$work"/*

start() {
  start_pane keil-e2e "ICD='$helpdir' TERM=xterm-256color '$simdbg' $1 2>'$work/stderr'" 100 30
}

# The address of the map's LINE# record of the line in module TEST.
line_address() {
  awk -v line="$1" '/MODULE +TEST/ { m = 1 } m && $2 == "LINE#" && $3 == line { print substr($1, 3, 4); exit }' \
    "$work/Test_89C4051.M51"
}
# How many lines the listing window holds before the first whose source
# (from column 30) holds the text: the code part after the column
# header, empty lines left out.
lines_before() {
  awk -v text="$2" 'seen && length($0) > 0 { if (index(substr($0, 30), text) > 0) { print n; exit } n++ }
                    /^LOC  OBJ / { seen = 1 }' "$work/$1"
}
down() { [ "$1" -eq 0 ] || keys -N "$1" Down; }

# The object file alone, its map found beside it.
start Test_89C4051
expect "Отладчик программу загрузил."
keys Enter
expect "Alt-X Exit"
keys F3
expect "Open Module"
keys C-a C-y STARTUP.LST Enter
expect "═ STARTUP.LST ═"

# In the assembler listing: F4 to the stack pointer's setting, F8 on to the
# jump into the C program, its bytes shown from code memory.
down "$(lines_before STARTUP.LST 'MOV     SP,#?STACK-1')"
keys F4
expect "Start=0009"
keys F8
expect "Start=000C"
expect "000C 02003A"

# The C source goes on by C lines from there, each at its LINE# address.
keys F3
expect "Open Module"
keys C-a C-y test.c Enter
expect "═ test.c ═"
# (Lines 50 and 52 begin at one address, as do 56 and 57.)
for line in 50 53 54 56 58; do
  keys F8
  expect "Start=$(line_address $line)"
done
# F4 to a line of delay: the cursor on line 24.
keys C-Home 2>/dev/null
keys C-PgUp
down 23
keys F4
expect "Start=$(line_address 24)"
# The compiler's listing shows the same C lines, placed the same: F4 there
# to line 27.
keys F3
expect "Open Module"
keys C-a C-y test.LST Enter
expect "═ test.LST ═"
down 26
keys F4
expect "Start=$(line_address 27)"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "simdbg did not end well"

# The compiler's listing as its CODE control writes it (test.LST with the
# assembly part of main added): C lines with their instructions beneath at
# the addresses the program runs them at; F4 to the first instruction of
# line 53, then F8 on by instruction.
{
  sed '/^MODULE INFORMATION/,$d' "$work/test.LST"
  cat <<'LISTING'
ASSEMBLY LISTING OF GENERATED OBJECT CODE


             ; FUNCTION main (BEGIN)
                                           ; SOURCE LINE # 50
                                           ; SOURCE LINE # 52
0000 758915            MOV     TMOD,#015H
                                           ; SOURCE LINE # 53
0003 E4                CLR     A
0004 F58C              MOV     TH0,A
                                           ; SOURCE LINE # 54
0006 F58A              MOV     TL0,A
                                           ; SOURCE LINE # 56
0008         ?C0007:
                                           ; SOURCE LINE # 57
0008 D290              SETB    led
                                           ; SOURCE LINE # 58
000A 120000      R     LCALL   delay
                                           ; SOURCE LINE # 59
000D C290              CLR     led
                                           ; SOURCE LINE # 60
000F 120000      R     LCALL   delay
                                           ; SOURCE LINE # 61
0012 80F4              SJMP    ?C0007
             ; FUNCTION main (END)


MODULE INFORMATION:   STATIC OVERLAYABLE
LISTING
} > "$work/testcode.lst"
rm -f "$work/tarvik.sav"
start Test_89C4051
expect "Отладчик программу загрузил."
keys Enter
expect "Alt-X Exit"
keys F3
expect "Open Module"
keys C-a C-y testcode.lst Enter
expect "═ testcode.lst ═"
keys C-PgUp
down 55
expect "003D E4"
keys F4
expect "Start=003D"
keys F8
expect "Start=003E"
expect "MOV     TH0,A     TH0=00  A=00"
keys F8
expect "Start=0040"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "simdbg did not end well"

# The object's variables have their types: delay's int k, kept in R6 and
# R7, reads 20 after its loop (the map alone knows a byte at R6, 0).
rm -f "$work/tarvik.sav"
start "--peripherals Test_89C4051"
expect "Отладчик программу загрузил."
keys Enter
keys F3
expect "Open Module"
keys C-a C-y test.c Enter
expect "═ test.c ═"
keys C-PgUp
down 32
keys F4
expect "Start=$(line_address 33)"
keys C-F7
expect "Add Watch"
keys -l k
keys Enter
expect "D:0006H   k= 20"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "simdbg did not end well"

# Seven relocatable modules: process_b's part of the shared segment _CODE
# begins after process_a's, where the program runs it.
rm -f "$work/tarvik.sav"
start new
expect "Отладчик программу загрузил."
keys Enter
keys F3
expect "Open Module"
keys C-a C-y process_b.lst Enter
expect "═ process_b.lst ═"
down "$(lines_before process_b.lst 'JB active, loopa')"
expect "0837 20"
keys M-x
[ "$(wait_exit)" = 0 ] || fail "simdbg did not end well"

# A file of neither format: a box naming the formats expected.
start main.lst
expect "main.lst: not an Intel HEX file or"
expect "an OMF-51 absolute object"
keys Enter
[ "$(wait_exit)" != 0 ] || fail "simdbg took a listing for a program"
grep -q "main.lst: not an Intel HEX file or an OMF-51 absolute object" "$work/stderr" ||
  fail "no message on standard error"
echo "keil_e2e: passed"
