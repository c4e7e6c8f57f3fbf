#!/bin/sh
# Runs an Intel HEX program in SDCC's s51 until it reaches an address and
# writes what s51 reports: its state (PC, clocks) and dumps of internal RAM,
# the SFR area and auxiliary RAM 0000h-03FFh.
#   tests/sim/run_s51.sh [-t CPU] [-c] [-i IN] [-o OUT] [-p VCD] PROGRAM.hex UNTIL_HEX OUTPUT_FILE
#   -t CPU  s51's CPU type (default 8052; C52 has the idle mode)
#   -c      keep s51's reset values of the SFRs, which are the chip's
#   -i IN   the bytes of file IN arrive on the serial line
#   -o OUT  the bytes the serial port transmits go to file OUT
#   -p VCD  outside levels of port pins over time, as a value change dump
#           of s51's variables pinN.B
# s51 fills internal and auxiliary RAM with random bytes at start, so both
# are zeroed first; without -c, the SFRs whose reset values differ from the
# plain simulator's are set to the simulator's. It reads a file as Intel HEX
# only when its name ends in lower-case .hex, hence the copy. Input that
# arrives while s51 runs stops the run, so the run command is sent last and
# the dumps only once the breakpoint has stopped it.
set -eu
cpu=8052
plain_resets=yes
serial=
check_input=
pins=
while getopts t:ci:o:p: option; do
  case $option in
    t) cpu=$OPTARG ;;
    c) plain_resets= ;;
    i) serial="${serial:+$serial,}in=$OPTARG" check_input=yes ;;
    o) serial="${serial:+$serial,}out=$OPTARG" ;;
    p) pins=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
program=$1
until=$2
output=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$program" "$work/program.hex"
: >"$output"
{
  printf 'fill iram_chip 0 0xff 0\nfill xram_chip 0 0xffff 0\n'
  if [ -n "$plain_resets" ]; then
    for reset in 0xc0:0xff 0x87:0x60 0xb8:0x80 0xd8:0x80 0xc5:0xc0 0xee:0xc0 0xd9:0xf8; do
      printf 'set memory sfr %s %s\n' "${reset%%:*}" "${reset##*:}"
    done
  fi
  # Without this, s51 looks at its input file only now and then by the
  # host's clock, and the bytes arrive at instants no run repeats.
  if [ -n "$check_input" ]; then printf 'expr uart0_check_often=1\n'; fi
  if [ -n "$pins" ]; then printf 'set hw vcd[0] input "%s"\nset hw vcd[0] start\n' "$pins"; fi
  printf 'set error stack off\nbreak 0x%s\nrun\n' "$until"
  tries=0
  until grep -q 'Stop at' "$output" 2>/dev/null || [ $tries -ge 200 ]; do
    sleep 0.05
    tries=$((tries + 1))
  done
  printf 'state\ndump iram_chip 0 0xff 16\ndump sfr_chip 0 0x7f 16\ndump xram_chip 0 0x3ff 16\nquit\n'
} | s51 -t "$cpu" ${serial:+-S "$serial"} "$work/program.hex" >"$output" 2>&1
