#!/bin/bash
# Runs a command with DISPLAY on a private Xvfb, for a UI test that needs
# OpenGL (Mesa's software rasteriser behind GLX): with_xvfb.sh COMMAND ARGS...
set -u
tmp=$(mktemp -d)
Xvfb -displayfd 3 -nolisten tcp -screen 0 2048x2048x24 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
cleanup() {
    kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT
for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.1; done
if [[ ! -s $tmp/display ]]; then
    echo "Xvfb did not start: $(cat "$tmp/xvfb.log")" >&2
    exit 1
fi
export DISPLAY=":$(head -n1 "$tmp/display")"
"$@"
