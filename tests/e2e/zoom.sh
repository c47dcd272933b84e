#!/usr/bin/env bash
# End to end: the zoom of the real program under Xvfb. On X11 the desktop's
# text size is Xft.dpi, at whose pixel ratio Qt draws the window: with
# Xft.dpi 144 the window is 1.5 times its own size, and the portal's
# text-scaling-factor of 1.5 (a stand-in portal on the session bus says so)
# is not applied on top; Ctrl+Plus then zooms a step further (1.1), Ctrl+0
# back. Sizes are read from the X server (xdotool), a key from the pixels.
#
# Usage: dbus-run-session -- zoom.sh <tavlo binary> <tavlo_fake_portal binary>
set -euo pipefail
app=${1:?usage: dbus-run-session -- zoom.sh <tavlo binary> <fake portal>}
portal=${2:?usage: dbus-run-session -- zoom.sh <tavlo binary> <fake portal>}
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=lib.sh
source "$here/lib.sh"

[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || { echo "FAIL: no session bus; run under dbus-run-session" >&2; exit 1; }
bus=$DBUS_SESSION_BUS_ADDRESS
export E2E_SCREEN=1600x1600x24
e2e_init
export DBUS_SESSION_BUS_ADDRESS=$bus

step "a stand-in portal with the text 1.5 times as large"
"$portal" 0 >"$e2e_tmp/portal.out" 2>&1 &
portal_pid=$!
trap 'kill "$portal_pid" 2>/dev/null || true; e2e_cleanup' EXIT
for _ in $(seq 100); do grep -q ready "$e2e_tmp/portal.out" && break; sleep 0.1; done
grep -q ready "$e2e_tmp/portal.out" || fail "the stand-in portal did not start"
dbus-send --session --print-reply --dest=org.freedesktop.portal.Desktop /org/tavlo/test/portal \
    org.tavlo.test.PortalControl.SetTextScale double:1.5 >/dev/null || fail "cannot set the portal's text size"

step "Xft.dpi 144 (a client holds the X server, which keeps its resources while one is connected)"
echo hold | xclip -selection clipboard
echo "Xft.dpi: 144" | xrdb -nocpp -merge - || fail "xrdb failed"
[[ $(xrdb -query) == *"Xft.dpi:"*144* ]] || fail "Xft.dpi is not 144: $(xrdb -query)"

# Waits until the window's size is <width>x<height>.
expect_size() {  # <width> <height> <what>
    local got=""
    for _ in $(seq 100); do
        got=$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}')
        [[ $got == "$1x$2" ]] && { echo "window: $got ($3)"; return 0; }
        sleep 0.1
    done
    fail "the window is $got, expected $1x$2 ($3)"
}

step "start: 1.5 times, once"
start_app
expect_size 600 1080 "Qt's pixel ratio of Xft.dpi 144, without the portal's 1.5 again"
expect_pixel 1 291 "#1A1A1A" "the window's background beside the keypad, at 1.5 times"

step "Ctrl+Plus, Ctrl+0"
xdotool key --window "$wid" ctrl+plus
expect_size 660 1188 "a step further: 1.1 on top"
xdotool key --window "$wid" ctrl+0
expect_size 600 1080 "back to the desktop's size"

step "quit"
quit_app || fail "the program did not quit cleanly"
echo "PASS"
