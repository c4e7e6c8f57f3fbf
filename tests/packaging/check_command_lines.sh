#!/bin/sh
# The command lines every program answers before it does anything else, run
# from a directory of installed or built programs: --help and --version on
# standard output with exit 0 and nothing on standard error, in a session
# with no controlling terminal and standard input from /dev/null, so a
# program that reached for the terminal would fail; the help fits 80
# columns. simdbg's and icdemu's usage errors for their peripheral
# options. Then the answers that stay as they were: tarvik51's usage line,
# sim51's and icdemu's usage errors, mklink leaving LINKLIST alone for
# --help and --version.
# Usage: check_command_lines.sh BIN_DIR PACKAGE VERSION
set -u
bin=$(cd "$1" && pwd) || exit 1
package=$2
version=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# run PROGRAM ARG...: the program's exit code in $code, its output in
# $work/out and $work/err; run from $work/cwd with the serial devices
# pointed at paths that do not exist.
run() {
  program=$1
  shift
  mkdir -p "$work/cwd"
  (cd "$work/cwd" && ICD_COM1="$work/no-com1" ICD_COM2="$work/no-com2" \
    setsid -w "$bin/$program" "$@" <"/dev/null" >"$work/out" 2>"$work/err")
  code=$?
}

# expect WHAT CODE: the last run ended with CODE.
expect_code() {
  [ "$code" = "$2" ] || fail "$1: exit code $code, expected $2 ($(head -c 300 "$work/err"))"
}

expect_quiet_stderr() {
  [ -s "$work/err" ] && fail "$1: standard error: $(head -c 300 "$work/err")"
}

for program in simdbg icddbg tarvik51 mklink sim51 icdemu mcs51-dap; do
  [ -x "$bin/$program" ] || { fail "$bin/$program missing"; continue; }

  run "$program" --version
  expect_code "$program --version" 0
  expect_quiet_stderr "$program --version"
  [ "$(cat "$work/out")" = "$program ($package) $version" ] ||
    fail "$program --version printed '$(cat "$work/out")'"

  run "$program" --help
  expect_code "$program --help" 0
  expect_quiet_stderr "$program --help"
  head -n 1 "$work/out" | grep -q "^Usage: $program" ||
    fail "$program --help: first line '$(head -n 1 "$work/out")'"
  for option in --help --version; do
    grep -q -- "$option" "$work/out" || fail "$program --help does not list $option"
  done
  grep -q "$program(1)" "$work/out" || fail "$program --help does not name its manual page"
  long_line=$(awk 'length > 79' "$work/out" | head -n 1)
  [ -z "$long_line" ] || fail "$program --help has a line wider than 79 columns: $long_line"

  # Output that cannot be written is an error, not a silent success.
  (cd "$work" && "$bin/$program" --version >/dev/full 2>"$work/err" </dev/null)
  code=$?
  expect_code "$program --version >/dev/full" 1
  grep -q "^$program: standard output: " "$work/err" ||
    fail "$program --version >/dev/full: standard error '$(cat "$work/err")'"
done

for program in sim51 icdemu; do
  run "$program" --help
  cp "$work/out" "$work/long_help"
  run "$program" -h
  expect_code "$program -h" 0
  cmp -s "$work/out" "$work/long_help" || fail "$program -h differs from --help"

  run "$program" --no-such-option
  expect_code "$program --no-such-option" 2
  grep -q "no-such-option" "$work/err" || fail "$program --no-such-option: standard error '$(cat "$work/err")'"
  [ -s "$work/out" ] && fail "$program --no-such-option wrote on standard output"
done

# simdbg's bad options are answered before the terminal is taken (there is
# none here): the error and the usage line on standard error, exit 2.
for arguments in "--baud 4800" "--peripherals --xtal fast" "--peripherals --uart stdio" \
  "--peripherals --pins $work/no-pins.txt" "--no-such-option" "a.hex b.hex"; do
  # shellcheck disable=SC2086 # the words of one case
  run simdbg $arguments
  expect_code "simdbg $arguments" 2
  head -n 1 "$work/err" | grep -q "^simdbg: " || fail "simdbg $arguments: standard error '$(cat "$work/err")'"
  grep -q "^Usage: simdbg " "$work/err" || fail "simdbg $arguments: no usage line"
  [ -s "$work/out" ] && fail "simdbg $arguments wrote on standard output"
done
# icdemu's peripheral options: the error and its usage on standard error,
# exit 2, and no pseudo-terminal made.
for arguments in "--xtal 12" "--peripherals --baud fast" "--peripherals --uart pty"; do
  # shellcheck disable=SC2086 # the words of one case
  run icdemu $arguments
  expect_code "icdemu $arguments" 2
  head -n 1 "$work/err" | grep -q "^icdemu: " || fail "icdemu $arguments: standard error '$(cat "$work/err")'"
  grep -q "^Usage: icdemu " "$work/err" || fail "icdemu $arguments: no usage line"
  [ -s "$work/out" ] && fail "icdemu $arguments wrote on standard output"
done
run icdemu --help
for option in --peripherals --xtal --baud; do
  grep -q -- "$option" "$work/out" || fail "icdemu --help does not list $option"
done
run simdbg --help
for option in --peripherals --xtal --baud --pins --realtime "--uart pty"; do
  grep -q -- "$option" "$work/out" || fail "simdbg --help does not list $option"
done

run sim51
expect_code "sim51 without a hex file" 2
grep -q "^sim51: no hex file given" "$work/err" || fail "sim51 without a hex file: '$(cat "$work/err")'"

run sim51 "$work/no-such.hex"
expect_code "sim51 on a missing file" 2
grep -q "^sim51: $work/no-such.hex: " "$work/err" || fail "sim51 on a missing file: '$(cat "$work/err")'"

run tarvik51
expect_code "tarvik51 without arguments" 1
[ "$(cat "$work/out")" = "Invalid command line! Usage: tarvik51 <problemName> <moduleName> <reportFile>" ] ||
  fail "tarvik51 without arguments printed '$(cat "$work/out")'"

: >"$work/cwd/A.OBJ"
for option in --help --version; do
  run mklink "$option"
  [ -e "$work/cwd/LINKLIST" ] && fail "mklink $option wrote LINKLIST"
done

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "command lines of every program: as expected"
