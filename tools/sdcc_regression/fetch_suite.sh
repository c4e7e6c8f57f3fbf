#!/bin/sh
# Fetches SDCC's regression suite from Debian's sdcc source package and
# unpacks the parts of SDCC's source it uses into DEST/sdcc: the suite in
# support/regression and the library sources in device/lib (one test
# includes one of them):
#   tools/sdcc_regression/fetch_suite.sh DEST
# The source package comes with `apt-get source` through a private apt
# setup: the deb-src lines are made from the system's own deb entries in a
# scratch folder, with its own package lists, and go with it when the script
# ends, so the system's apt configuration and lists stay as they were. Nothing
# else is downloaded. A DEST that already holds the suite is kept as it is.
set -eu

[ $# -eq 1 ] || { echo "usage: $0 DEST" >&2; exit 2; }
dest=$1
[ -f "$dest/sdcc/support/regression/generate-cases.py" ] && exit 0

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT INT TERM
mkdir -p "$scratch/sources.list.d" "$scratch/lists/partial" "$scratch/cache/archives/partial"

# deb-src twins of the system's deb entries, in both formats apt reads.
for file in /etc/apt/sources.list.d/*.sources; do
  [ -f "$file" ] || continue
  sed -n '/^Types:.*\bdeb\b/,/^$/p' "$file" |
    sed 's/^Types:.*/Types: deb-src/' >"$scratch/sources.list.d/$(basename "$file")"
done
cat /etc/apt/sources.list /etc/apt/sources.list.d/*.list 2>/dev/null |
  sed -n 's/^deb \(.*\)/deb-src \1/p' >"$scratch/sources.list" || true

apt_options="-o Dir::Etc::SourceList=$scratch/sources.list
  -o Dir::Etc::SourceParts=$scratch/sources.list.d
  -o Dir::State::Lists=$scratch/lists -o Dir::Cache=$scratch/cache
  -o APT::Sandbox::User=root -qq"
# shellcheck disable=SC2086
apt-get $apt_options update
mkdir -p "$scratch/download"
# shellcheck disable=SC2086
(cd "$scratch/download" && apt-get $apt_options source --download-only sdcc)

tarball=$(ls "$scratch"/download/sdcc_*.orig.tar.* | head -n 1)
mkdir -p "$scratch/unpacked" "$dest"
tar -xf "$tarball" -C "$scratch/unpacked" --wildcards '*/support/regression/*' '*/device/lib/*'
rm -rf "$dest/sdcc"
mv "$scratch"/unpacked/* "$dest/sdcc"
echo "SDCC's regression suite is in $dest/sdcc/support/regression"
