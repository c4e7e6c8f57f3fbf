#!/bin/sh
# Host instructions per 8051 instruction of a sim51 build on each program of
# programs/, counted by callgrind: a run of 2000001 steps less a run of one,
# divided by 2000000 (the timer and UART program with --peripherals).
#   bench/sim/host_instructions_per_step.sh BUILD/bin/sim51
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sim51=$1

instructions() {  # steps, sim51 options and program
  steps=$1
  shift
  valgrind --tool=callgrind --callgrind-out-file=/dev/null "$sim51" --max-steps "$steps" "$@" 2>&1 |
    awk '/Collected/ { print $4 }'
}

for program in bubble_sort multibyte_arithmetic xram_checksum sdcc_crc uart_timer_loop; do
  options=""
  [ "$program" = uart_timer_loop ] && options=--peripherals
  # shellcheck disable=SC2086  # options is one word or none
  long=$(instructions 2000001 $options "$here/programs/$program.hex")
  # shellcheck disable=SC2086
  short=$(instructions 1 $options "$here/programs/$program.hex")
  awk -v p="$program" -v l="$long" -v s="$short" 'BEGIN { printf "%-24s %6.2f\n", p, (l - s) / 2000000 }'
done
