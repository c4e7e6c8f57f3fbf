#!/bin/sh
# Assembles every .asm file of each folder given into an Intel HEX file
# beside it (NAME.asm -> NAME.hex) with SDCC's assembler and linker, and
# leaves nothing else behind. For the committed test and benchmark
# programs: run it after changing a source.
#   tools/assemble_with_sdcc.sh DIR...
set -eu
for dir in "$@"; do
  (
    cd "$dir"
    for source in *.asm; do
      name=${source%.asm}
      sdas8051 -plosgff "$source"
      sdld -i "$name.ihx" "$name.rel" >/dev/null
      packihx "$name.ihx" >"$name.hex" 2>/dev/null
      rm -f "$name.ihx" "$name.rel" "$name.lst" "$name.sym" "$name.rst" "$name.map" "$name.mem" "$name.hlr"
    done
  )
done
