#!/usr/bin/env bash
# End to end with a real assistive-technology client: the program under Xvfb
# with the accessibility bus of a private session bus, read and driven by
# atspi_client.py as a screen reader would (names, unavailable keys, stack
# lines, the status announcement, presses through accessible actions, the
# keyboard focus on the keypad).
#
# Usage: dbus-run-session -- atspi.sh <tavlo binary>
# Needs Xvfb, xdotool, at-spi2-core (at-spi-bus-launcher) and python3-pyatspi
# for the system Python.
set -euo pipefail
app=${1:?usage: dbus-run-session -- atspi.sh <tavlo binary>}
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=lib.sh
source "$here/lib.sh"

[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || { echo "FAIL: no session bus; run under dbus-run-session" >&2; exit 1; }
bus=$DBUS_SESSION_BUS_ADDRESS
e2e_init

step "accessibility bus"
start_atspi_bus "$bus"

step "start with accessibility on"
# Qt's bridge only when asked: on a desktop a screen reader turns it on.
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app  # the client waits for the window's accessible tree

step "a screen reader's view"
/usr/bin/python3 "$here/atspi_client.py" "$wid" || fail "the accessibility client failed"

step "quit"
quit_app || fail "the program did not quit cleanly"
echo "PASS"
