#!/bin/sh
# Fails when a source file includes a header from a layer above its own.
# Usage: check_layers.sh [SOURCE_ROOT]
#
# Each rule names a folder (or one file) and the folders its files may
# include besides their own; the longest rule that fits a file applies. A
# source file under no rule fails too, so a new folder gets its place here.
# The front end's folders come from the lowest up: the value entry of
# listing lines, what the windows share, the windows, which do
# not include each other (the listing window's Add Watch excepted), and the
# shell that names them all.
set -eu
cd "${1:-.}"

rules='
mcs51
platform
ui/streams        platform
ui/collections    ui/streams platform
ui/help           ui/streams platform
ui                platform
target            mcs51 platform
sim               target mcs51 platform
icd               target mcs51 platform
core              target mcs51 platform
frontend/listing             core ui target mcs51 platform
frontend/shared_by_windows   core ui target mcs51 platform
frontend/run_keyboard        core ui target mcs51 platform
frontend/run_status          frontend/shared_by_windows core ui target mcs51 platform
frontend/pick_list           frontend/shared_by_windows core ui target mcs51 platform
frontend/cpu_window          frontend/shared_by_windows core ui target mcs51 platform
frontend/memory_window       frontend/listing frontend/shared_by_windows core ui target mcs51 platform
frontend/perform_window      frontend/shared_by_windows core ui target mcs51 platform
frontend/peripherals_window  frontend/shared_by_windows core ui target mcs51 platform
frontend/serial_window       frontend/shared_by_windows core ui target mcs51 platform
frontend/trace_window        frontend/shared_by_windows core ui target mcs51 platform
frontend/watches             frontend/listing frontend/pick_list frontend/shared_by_windows core ui target mcs51 platform
frontend/listing_window      frontend/listing frontend/run_status frontend/watches frontend/shared_by_windows core ui target mcs51 platform
frontend/shell               frontend core ui target mcs51 platform
frontend/shell/icddbg_main.cpp  frontend core ui target icd mcs51 platform
textdbg           sim mcs51 platform
mklink            platform
dap               core target mcs51 platform
tools             dap frontend core textdbg ui sim icd target mcs51 platform
'

# Every top-level folder of sources but the tests, benchmarks and examples.
sources=
for dir in */; do
  dir=${dir%/}
  case $dir in tests | bench | examples | build*) continue ;; esac
  sources="$sources $dir"
done
[ -n "$sources" ] || { echo "check_layers: no source folders under $(pwd)" >&2; exit 2; }

# shellcheck disable=SC2086
find $sources -type f \( -name '*.h' -o -name '*.cpp' \) | sort |
while read -r file; do
  includes=$(sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\/[^"]*\)".*/\1/p' "$file")
  printf '%s\n' "$file" $includes
  echo
done |
awk -v rules="$rules" '
  BEGIN {
    n = split(rules, lines, "\n")
    for (i = 1; i <= n; ++i) {
      if (split(lines[i], word, " ") == 0) continue
      allowed[word[1]] = lines[i]
    }
  }
  function rule_for(file,   key, best) {
    best = ""
    for (key in allowed)
      if ((file == key || index(file, key "/") == 1) && length(key) > length(best)) best = key
    return best
  }
  function may_include(rule, header,   count, word, i) {
    count = split(allowed[rule], word, " ")
    if (index(header, rule "/") == 1) return 1
    for (i = 2; i <= count; ++i)
      if (index(header, word[i] "/") == 1) return 1
    return 0
  }
  NF == 0 { file = ""; next }
  file == "" {
    file = $0
    rule = rule_for(file)
    if (rule == "") { print file ": in no layer of check_layers.sh"; failed = 1 }
    next
  }
  rule != "" && !may_include(rule, $0) {
    print file ": includes \"" $0 "\", above its layer (" rule ")"
    failed = 1
  }
  END { exit failed }
'
