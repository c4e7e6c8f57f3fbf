#!/bin/sh
# The layer check on small trees: a sound one passes, and each upward include
# or file outside every layer is named.
# Usage: check_layers_test.sh SOURCE_ROOT
set -u
root=$1
check=$root/tools/check_layers.sh
fixtures=$root/tests/fixtures/layers
failed=0

fail() {
  echo "FAIL: $*"
  failed=1
}

# tree, expected exit code, expected report (one line per finding)
expect() {
  tree=$1 code=$2 report=$3
  out=$(sh "$check" "$fixtures/$tree")
  rc=$?
  [ "$rc" -eq "$code" ] || fail "$tree: exit code $rc, expected $code"
  [ "$out" = "$report" ] || fail "$tree: reported
$out
expected
$report"
}

expect sound 0 ''
expect upward 1 'core/run/step_planner.cpp: includes "ui/view.h", above its layer (core)
frontend/cpu_window/cpu_window.cpp: includes "frontend/memory_window/memory_window.h", above its layer (frontend/cpu_window)
frontend/shell/debug_app.cpp: includes "icd/icd_settings.h", above its layer (frontend/shell)
sim/engine.cpp: includes "core/program/listings/token_scanner.h", above its layer (sim)
ui/streams/stream.cpp: includes "ui/view.h", above its layer (ui/streams)'
expect stray 1 'periph/uart.cpp: in no layer of check_layers.sh'

[ "$failed" -eq 0 ] && echo "check_layers: all trees as expected"
exit "$failed"
