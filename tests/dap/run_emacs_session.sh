#!/bin/sh
# Runs the dap-mode session (emacs/dap_mode_session.el) in Emacs' batch
# mode, in a home folder of its own. Exit 77 (skipped) without emacs,
# Debian's dap-mode (tools/install-deps.sh test installs both) or the SDCC
# build it debugs.
set -u
here=$(cd "$(dirname "$0")" && pwd)
command -v emacs >/dev/null 2>&1 || { echo "no emacs" >&2; exit 77; }
ls -d /usr/share/emacs/site-lisp/elpa/dap-mode-* >/dev/null 2>&1 || { echo "no elpa-dap-mode" >&2; exit 77; }
[ -f "$SDCC_EXAMPLE_BUILDS/small/blink.ihx" ] || { echo "no $SDCC_EXAMPLE_BUILDS/small/blink.ihx" >&2; exit 77; }
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
cd "$home" && HOME="$home" exec emacs --batch -Q -l "$here/emacs/dap_mode_session.el"
