#!/bin/sh
# Rebuilds the example program from its sources with SDCC's sdas8051 and sdld
# and checks that listings, link map and hex file agree.
#
#   ./build-example.sh           writes MAIN.LST, BUFFER.LST, PROGRAM.MAP and
#                                PROGRAM.HEX from MAIN.A51, BUFFER.P51 and
#                                build/BUFFER.GEN
#   ./build-example.sh --check   writes nothing; fails when a committed file is
#                                not what the sources give
#
# Needs python3 and SDCC (sdas8051, sdld). The generated files are committed,
# so using the example needs neither.
set -eu
cd "$(dirname "$0")"
exec python3 build/make_example.py "$@"
