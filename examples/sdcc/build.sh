#!/bin/sh
# Builds the SDCC example into OUTDIR (default: this folder) with SDCC's
# debug outputs: blink.ihx, blink.map, blink.cdb, blink.rst and pulse.rst.
# Further arguments go to the compiler, e.g. --model-large --stack-auto.
set -e
here=$(cd "$(dirname "$0")" && pwd)
out=${1:-$here}
[ $# -gt 0 ] && shift
mkdir -p "$out"
cp "$here/blink.c" "$here/pulse.asm" "$out/" 2>/dev/null || true
cd "$out"
sdcc -mmcs51 --debug "$@" -c blink.c
sdas8051 -plosgffwy pulse.asm
sdcc -mmcs51 --debug "$@" blink.rel pulse.rel
