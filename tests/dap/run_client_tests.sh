#!/bin/sh
# Runs the DebugClient sessions under client/ with Node's test runner.
# Exit 77 (skipped) when Node.js, the client's npm packages (installed by
# tools/install-deps.sh test) or the SDCC builds the sessions debug are
# missing.
set -u
here=$(cd "$(dirname "$0")" && pwd)
command -v node >/dev/null 2>&1 || { echo "no node: the client sessions need Node.js" >&2; exit 77; }
[ -d "$here/client/node_modules/@vscode/debugadapter-testsupport" ] ||
  { echo "no npm packages in $here/client (tools/install-deps.sh test installs them)" >&2; exit 77; }
for program in "$SDCC_EXAMPLE_BUILDS/small/blink.ihx" "$SDCC_EXAMPLE_BUILDS/large/blink.ihx" \
               "$GREETER_BUILD/greeter.ihx"; do
  [ -f "$program" ] || { echo "no $program (SDCC builds it)" >&2; exit 77; }
done
cd "$here/client" && exec node --test --test-concurrency=4 ./*.test.js
