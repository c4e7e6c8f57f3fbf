#!/bin/sh
# Runs the fixed sample of SDCC's regression suite
# (tools/sdcc_regression/sample.txt) under sim51 and s51 in every memory
# model; fails on a departure the suite's table does not explain.
#   run_sample.sh SOURCE_DIR BUILD_DIR
# The suite comes from Debian's sdcc source package the first time (see
# fetch_suite.sh), into BUILD_DIR/sdcc-regression; fetching it needs root.
# Exit status 77 (skipped) where a tool is missing or it cannot be fetched.
set -eu
source_dir=$1
build_dir=$2
here=$build_dir/sdcc-regression

for tool in sdcc s51 python3 m4 apt-get; do
  command -v "$tool" >/dev/null 2>&1 || { echo "$tool is not installed"; exit 77; }
done
if [ ! -f "$here/sdcc/support/regression/generate-cases.py" ] && [ "$(id -u)" -ne 0 ]; then
  echo "fetching SDCC's regression suite needs root"
  exit 77
fi
"$source_dir/tools/sdcc_regression/fetch_suite.sh" "$here"
exec python3 "$source_dir/tools/sdcc_regression/run_suite.py" \
  --suite "$here/sdcc/support/regression" --work "$here/sample" --sim51 "$build_dir/bin/sim51" \
  --tests "$source_dir/tools/sdcc_regression/sample.txt" --report "$here/sample-report.txt"
