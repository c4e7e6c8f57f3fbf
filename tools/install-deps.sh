#!/bin/sh
# Installs the Debian packages the project needs, only those that are missing.
#   tools/install-deps.sh build     what `make run` needs
#   tools/install-deps.sh package   what `make package` needs as well
#   tools/install-deps.sh test      what `make test` needs as well
set -eu

build_packages="cmake ninja-build g++ pkg-config libncurses-dev nlohmann-json3-dev"
# CPack finds the binaries with file, dpkg-shlibdeps computes their
# dependencies, objcopy moves their debug information into the -dbgsym package.
package_packages="dpkg-dev file binutils"
# libclang-rt-dev follows the installed clang's version. The tests use
# python3, and groff and man to check the manual pages; m4 expands a test of
# SDCC's regression suite; lcov reads and renders sim51's coverage. The
# debug adapter's tests drive it with real clients: VS Code's test client on
# Node.js (its npm packages come from tests/dap's package-lock.json) and
# Emacs' dap-mode.
test_packages="clang libclang-rt-dev libgtest-dev libgmock-dev libbenchmark-dev tmux sdcc
  sdcc-ucsim python3 m4 lcov groff-base man-db nodejs emacs-nox elpa-dap-mode"

case "${1:-build}" in
  build)   wanted="$build_packages" ;;
  package) wanted="$build_packages $package_packages" ;;
  test)    wanted="$build_packages $package_packages $test_packages" ;;
  *) echo "usage: $0 build|package|test" >&2; exit 2 ;;
esac

missing=""
for package in $wanted; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing="$missing $package"
  fi
done
# Debian's nodejs comes without npm; a nodejs that brings its own needs none.
if [ "${1:-build}" = test ] && ! command -v npm >/dev/null 2>&1; then
  missing="$missing npm"
fi

if [ -n "$missing" ]; then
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
fi

# The debug adapter's test client, at the versions its lock file names.
if [ "${1:-build}" = test ]; then
  client_dir="$(dirname "$0")/../tests/dap/client"
  if [ ! -f "$client_dir/node_modules/.package-lock.json" ] ||
     [ "$client_dir/package-lock.json" -nt "$client_dir/node_modules/.package-lock.json" ]; then
    (cd "$client_dir" && npm ci --no-audit --no-fund --loglevel=error </dev/null)
  fi
fi
