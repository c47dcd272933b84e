#!/usr/bin/env bash
# A termination signal that arrives while the program waits at start-up (in
# system mode, for the desktop portal: the stand-in portal sends SIGTERM
# instead of answering) ends it without loading its window; a signal after
# the first frame still quits it in an orderly way. Both exit with 0.
# The program reports its start-up phases on stderr (TAVLO_STARTUP_TRACE):
# "window" once the window is loaded, "first-frame" once it is drawn.
#
# Usage: dbus-run-session -- signal_at_start.sh <tavlo binary> <tavlo_fake_portal>
set -euo pipefail
app=${1:?usage: dbus-run-session -- signal_at_start.sh <tavlo binary> <tavlo_fake_portal>}
portal=${2:?usage: dbus-run-session -- signal_at_start.sh <tavlo binary> <tavlo_fake_portal>}
[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || { echo "FAIL: no session bus; run under dbus-run-session" >&2; exit 1; }

tmp=$(mktemp -d)
portal_pid=""
app_pid=""
cleanup() {
    [[ -n $app_pid ]] && kill -KILL "$app_pid" 2>/dev/null && { wait "$app_pid" 2>/dev/null || true; }
    [[ -n $portal_pid ]] && kill "$portal_pid" 2>/dev/null && { wait "$portal_pid" 2>/dev/null || true; }
    rm -rf "$tmp"
    return 0
}
trap cleanup EXIT
fail() {
    echo "FAIL: $*" >&2
    [[ -f $tmp/app.log ]] && { echo "--- program output:" >&2; cat "$tmp/app.log" >&2; }
    exit 1
}

mkdir -p "$tmp/data/Tavlo/Tavlo" "$tmp/config" "$tmp/cache" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
export XDG_RUNTIME_DIR=$tmp/runtime QT_QPA_PLATFORM=offscreen TAVLO_STARTUP_TRACE=1
unset GTK_THEME QT_QUICK_BACKEND
# System mode: start-up waits for the portal's colour scheme.
echo '{"themeMode": "system"}' >"$tmp/data/Tavlo/Tavlo/preferences.json"

# start_portal <signal number, 0 for none>
start_portal() {
    if [[ -n $portal_pid ]]; then kill "$portal_pid" && { wait "$portal_pid" 2>/dev/null || true; }; fi
    "$portal" 0 "$1" >"$tmp/portal.out" 2>&1 &
    portal_pid=$!
    for _ in $(seq 100); do grep -q '^ready$' "$tmp/portal.out" && return 0; sleep 0.1; done
    fail "the stand-in portal did not start: $(cat "$tmp/portal.out")"
}

# Waits until the program has ended or has drawn its first frame.
wait_ended_or_drawn() {
    for _ in $(seq 600); do
        kill -0 "$app_pid" 2>/dev/null || return 0
        grep -q '^startup-trace first-frame ' "$tmp/app.log" && return 0
        sleep 0.1
    done
    fail "the program neither ended nor drew a frame within a minute"
}

# Sets rc to the exit status of the program, which must have ended.
collect_exit() {
    kill -0 "$app_pid" 2>/dev/null && fail "$1: the program is still running"
    rc=0
    wait "$app_pid" || rc=$?
    app_pid=""
}

echo "== SIGTERM while start-up waits for the portal"
start_portal 15
"$app" 2>"$tmp/app.log" &
app_pid=$!
wait_ended_or_drawn
grep -q "^signalled $app_pid\$" "$tmp/portal.out" || fail "the portal did not signal the program: $(cat "$tmp/portal.out")"
grep -q '^startup-trace first-frame ' "$tmp/app.log" && fail "the window was drawn after the signal"
collect_exit "signal during start-up"
[[ $rc == 0 ]] || fail "exit status $rc after a signal during start-up"
grep -q '^startup-trace window ' "$tmp/app.log" && fail "the window was loaded after the signal"
echo "ended without a window, exit status 0"

echo "== SIGTERM after the first frame"
start_portal 0
"$app" 2>"$tmp/app.log" &
app_pid=$!
wait_ended_or_drawn
grep -q '^startup-trace first-frame ' "$tmp/app.log" || fail "the program ended before drawing"
kill -TERM "$app_pid"
timeout 30 tail --pid="$app_pid" -f /dev/null || fail "the program did not quit after SIGTERM"
collect_exit "signal after start"
[[ $rc == 0 ]] || fail "exit status $rc after a signal once running"
echo "quit in order, exit status 0"
echo "PASS"
