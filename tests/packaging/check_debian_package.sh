#!/bin/sh
# Builds the Debian package of a build tree with CPack, checks its control
# fields, unpacks it into a temporary root (dpkg -x) and checks what it holds:
# the list of files, stripped programs with their debug information in the
# -dbgsym package, manual pages man can find, every program's command lines
# run from the unpacked bin directory, and simdbg started as the manual page
# says, its help found through ICD.
# Usage: check_debian_package.sh BUILD_DIR TESTS_DIR PACKAGE VERSION
set -u
build=$1
tests=$2
package=$3
version=$4
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1; then
  cat "$work/cpack.log" >&2
  echo "FAIL: cpack" >&2
  exit 1
fi
architecture=$(dpkg --print-architecture)
deb="$work/out/${package}_${version}_${architecture}.deb"
dbgsym="$work/out/${package}-dbgsym_${version}_${architecture}.ddeb"
[ -f "$deb" ] || { echo "FAIL: no $deb; cpack wrote: $(ls "$work/out")" >&2; exit 1; }
[ -f "$dbgsym" ] || fail "no debug information package $dbgsym"

field() { dpkg-deb -f "$deb" "$1"; }
[ "$(field Package)" = "$package" ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version)"
[ -n "$(field Maintainer)" ] || fail "no Maintainer field"
[ -n "$(field Description)" ] || fail "no Description field"
# Computed from the programs' shared libraries, not written by hand.
for library in libc6 libncursesw6 libstdc++6; do
  field Depends | grep -q "$library (>= " || fail "Depends lacks $library: $(field Depends)"
done

root="$work/root"
dpkg -x "$deb" "$root"
(cd "$root" && find . \( -type f -o -type l \) | sed 's|^\./||' | LC_ALL=C sort) >"$work/files"
LC_ALL=C sort "$tests/install_tree.txt" >"$work/expected"
if ! cmp -s "$work/files" "$work/expected"; then
  fail "the package's files differ from install_tree.txt (< expected, > packaged):"
  diff "$work/expected" "$work/files" >&2
fi

[ -f "$dbgsym" ] && dpkg-deb -c "$dbgsym" | awk '{ print $6 }' >"$work/debug_files"
for program in "$root"/usr/bin/*; do
  readelf -S "$program" | grep -q -e '\.symtab' -e '\.debug_info' && fail "$program is not stripped"
  id=$(readelf -n "$program" | sed -n 's/.*Build ID: *//p')
  [ -n "$id" ] || { fail "$program has no build ID"; continue; }
  debug_file="./usr/lib/debug/.build-id/$(echo "$id" | cut -c1-2)/$(echo "$id" | cut -c3-).debug"
  [ -f "$dbgsym" ] && ! grep -qx "$debug_file" "$work/debug_files" &&
    fail "no debug information for $program ($debug_file)"
done

for page in simdbg icddbg tarvik51 mklink sim51 icdemu mcs51-dap; do
  found=$(man -M "$root/usr/share/man" -w "$page" 2>/dev/null)
  [ "$found" = "$root/usr/share/man/man1/$page.1.gz" ] || fail "man does not find $page(1): '$found'"
done

sh "$tests/check_command_lines.sh" "$root/usr/bin" "$package" "$version" || failures=$((failures + 1))
sh "$tests/installed_simdbg_in_tmux.sh" "$root" "$package" || failures=$((failures + 1))

[ "$failures" -eq 0 ] || { echo "$failures failures" >&2; exit 1; }
echo "Debian package: as expected"
