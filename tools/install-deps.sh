#!/bin/sh
# Installs the Debian packages the project needs, only those that are missing.
#   tools/install-deps.sh build   what `make run` needs
#   tools/install-deps.sh test    what `make test` needs as well
set -eu

build_packages="cmake ninja-build g++ pkg-config libncurses-dev"
test_packages="clang libclang-rt-14-dev libgtest-dev libgmock-dev libbenchmark-dev tmux sdcc sdcc-ucsim"

case "${1:-build}" in
  build) wanted="$build_packages libbenchmark-dev libgtest-dev libgmock-dev" ;;
  test)  wanted="$build_packages $test_packages" ;;
  *) echo "usage: $0 build|test" >&2; exit 2 ;;
esac

missing=""
for package in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
[ -z "$missing" ] && exit 0

echo "Installing:$missing"
as_root=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null 2>&1 || { echo "need root (or sudo) to install:$missing" >&2; exit 1; }
  as_root="sudo"
fi
export DEBIAN_FRONTEND=noninteractive
$as_root apt-get update -qq
# shellcheck disable=SC2086
$as_root apt-get install -y -qq --no-install-recommends $missing </dev/null
