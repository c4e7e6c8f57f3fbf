#!/bin/sh
# Runs busy_loop.hex to its end (0100h) in sim51 and in SDCC's s51 and
# prints each one's speed in million instructions per second.
#   bench/sim/compare_with_s51.sh [path/to/sim51]
# Build sim51 optimised first (CMAKE_BUILD_TYPE=Release) for a fair figure.
set -eu
here=$(cd "$(dirname "$0")" && pwd)
sim51=${1:-$here/../../build/bin/sim51}
hex=$here/busy_loop.hex
command -v s51 >/dev/null || { echo "s51 not installed" >&2; exit 1; }

"$sim51" --until 0100 --bench "$hex"

# s51 stops a run when input arrives, so the run command goes last and the
# report follows once the breakpoint has stopped it.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$hex" "$work/busy_loop.hex"
start=$(date +%s.%N)
{
  printf 'break 0x0100\nrun\n'
  until grep -q 'Stop at' "$work/out" 2>/dev/null; do sleep 0.05; done
  printf 'state\nquit\n'
} | s51 -t 8052 "$work/busy_loop.hex" >"$work/out" 2>&1
end=$(date +%s.%N)
instructions=$(sed -n 's/.*Inst= *\([0-9]*\).*/\1/p' "$work/out" | tail -1)
# Inst= counts one instruction more for the breakpoint stop.
awk -v n="$instructions" -v a="$start" -v b="$end" \
  'BEGIN { n -= 1; t = b - a; printf "s51: %d instructions, %.3f s, %.1f million instructions/s\n", n, t, n / t / 1e6 }'
