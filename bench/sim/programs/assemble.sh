#!/bin/sh
# Rebuilds the benchmark programs with SDCC: the assembler ones with
# tools/assemble_with_sdcc.sh, the C one with sdcc (its finish() address is
# in sdcc_crc.map). The hex files are committed; run this after changing a
# source.
set -eu
cd "$(dirname "$0")"
../../../tools/assemble_with_sdcc.sh .
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp sdcc_crc.c "$work/"
(cd "$work" && sdcc -mmcs51 sdcc_crc.c >/dev/null)
packihx "$work/sdcc_crc.ihx" >sdcc_crc.hex 2>/dev/null
grep -i ' _finish ' "$work/sdcc_crc.map"
