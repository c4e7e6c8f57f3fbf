#!/bin/sh
# Rebuilds the benchmark programs with SDCC: the assembler ones with sdas8051
# and sdld, the C one with sdcc (its finish() address is in sdcc_crc.map).
# The hex files are committed; run this after changing a source.
set -eu
cd "$(dirname "$0")"
for source in *.asm; do
  name=${source%.asm}
  sdas8051 -plosgff "$source"
  sdld -i "$name.ihx" "$name.rel" >/dev/null
  packihx "$name.ihx" >"$name.hex" 2>/dev/null
  rm -f "$name.ihx" "$name.rel" "$name.lst" "$name.sym" "$name.rst" "$name.map" "$name.mem" "$name.hlr"
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp sdcc_crc.c "$work/"
(cd "$work" && sdcc -mmcs51 sdcc_crc.c >/dev/null)
packihx "$work/sdcc_crc.ihx" >sdcc_crc.hex 2>/dev/null
grep -i ' _finish ' "$work/sdcc_crc.map"
