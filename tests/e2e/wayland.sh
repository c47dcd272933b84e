#!/usr/bin/env bash
# End to end on Wayland: Tavlo as a native client of weston 10 through Qt's
# Wayland plug-in (QT_QPA_PLATFORM=wayland), on two backends, each compositor
# with a runtime folder of its own (mode 700) in this test's folder:
#   headless  no screen and no wl_seat at all: no keyboard, pointer or touch.
#             Qt 6.4 crashes there when a Text without a stated alignment
#             asks the input method for the direction of an empty text.
#   x11       a window on a private Xvfb, with X's keyboard and mouse as seat.
# Both render with pixman. On each, Tavlo starts, its xdg_toplevel app id is
# the launcher entry's, a screenshot shows its dark keypad, it is still
# running after that first frame, and SIGTERM ends it with status 0
# (LeakSanitizer included). On the seatless compositor the UI test of text
# alignment runs too: it opens the settings sheet, which loads on first use.
#
# Usage: wayland.sh <tavlo binary> <output folder> <text alignment test> <app id>
# Leaves the screenshots (headless_keypad.png, x11_keypad.png) and the
# compositors' and the program's logs in the output folder.
set -euo pipefail
usage="usage: wayland.sh <tavlo binary> <output folder> <text alignment test> <app id>"
app=${1:?$usage}
out=${2:?$usage}
ui_test=${3:?$usage}
app_id=${4:?$usage}
mkdir -p "$out"
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_init   # a private Xvfb (for the x11 backend), private XDG folders, no bus
x_display=$DISPLAY

# The dark window's background, seen between the keys, and the dark theme's
# number keys. The desktop alone has neither.
window_bg="#1A1A1A"
number_key="#2C2C2C"
deadline_s=90   # for the debug build on a busy machine

weston_pid=""
wl_dir=""

stop_weston() {
    [[ -n $weston_pid ]] || return 0
    kill "$weston_pid" 2>/dev/null || true
    wait "$weston_pid" 2>/dev/null || true
    weston_pid=""
}

cleanup_all() {
    if [[ -n $app_pid ]]; then
        kill "$app_pid" 2>/dev/null || true
        wait "$app_pid" 2>/dev/null || true
        app_pid=""
    fi
    stop_weston
    e2e_cleanup
}
trap cleanup_all EXIT

# fail, with the end of the compositor's log first.
wl_fail() {
    if [[ -n $wl_dir && -f $wl_dir/weston.log ]]; then
        echo "--- weston's log (end):" >&2
        tail -n 30 "$wl_dir/weston.log" >&2
    fi
    fail "$@"
}

# The whole output of the compositor as a PNG in <file>, through weston's
# screenshooter (which needs weston --debug); false if it took none.
weston_shot() {
    local dir=$wl_dir/shot shots
    rm -rf "$dir"
    mkdir -p "$dir"
    (cd "$dir" && WAYLAND_DEBUG='' timeout 20 weston-screenshooter) >/dev/null 2>&1 || return 1
    shots=("$dir"/*.png)
    [[ -f ${shots[0]} ]] || return 1
    mv "${shots[0]}" "$1"
}

# The whole Xvfb screen, where weston's X11 backend shows its output.
x_shot() { import -window root "$1" 2>/dev/null; }

# How many pixels of <file> have the colour <#RRGGBB>; fails, printing
# nothing, when convert fails or prints anything but a count.
colour_count() {
    local count
    count=$(convert "$1" -alpha off -fill black +opaque "$2" -fill white -opaque "$2" \
        -format '%[fx:round(mean*w*h)]' info:) || return 1
    [[ $count =~ ^[0-9]+$ ]] || return 1
    echo "$count"
}

# Whether <file> shows the dark keypad: the window background over at
# least 5,000 pixels and the number keys over at least 40,000 (of about
# 80,000 for the eleven keys). Status 0 when it does, 1 when it does not,
# 2 when the pixels could not be counted.
shows_keypad() {
    local bg keys
    bg=$(colour_count "$1" "$window_bg") || { echo "cannot count pixels of $1" >&2; return 2; }
    keys=$(colour_count "$1" "$number_key") || { echo "cannot count pixels of $1" >&2; return 2; }
    echo "$(basename "$1"): $bg pixels of $window_bg, $keys of $number_key"
    ((bg >= 5000 && keys >= 40000)) || return 1
}

# Starts weston with the backend <name> and more arguments, in the folder
# $e2e_tmp/<name>, and waits until it takes screenshots. The desktop it shows
# must not pass for the keypad.
start_weston() {
    local name=$1 deadline
    shift
    wl_dir=$e2e_tmp/$name
    mkdir -p "$wl_dir/runtime"
    chmod 700 "$wl_dir/runtime"
    export XDG_RUNTIME_DIR=$wl_dir/runtime WAYLAND_DISPLAY=tavlo-e2e
    # No panel: the whole output is free for the window. No lock screen.
    printf '[shell]\npanel-position=none\nlocking=false\n' >"$wl_dir/weston.ini"
    weston --socket="$WAYLAND_DISPLAY" --config="$wl_dir/weston.ini" --idle-time=0 --debug \
        --use-pixman "$@" >"$wl_dir/weston.log" 2>&1 &
    weston_pid=$!
    deadline=$((SECONDS + deadline_s))
    until weston_shot "$wl_dir/desktop.png"; do
        kill -0 "$weston_pid" 2>/dev/null || wl_fail "weston ($name) ended at start"
        ((SECONDS < deadline)) || wl_fail "weston ($name) took no screenshot in ${deadline_s} s"
        sleep 0.1
    done
    local rc=0
    shows_keypad "$wl_dir/desktop.png" >/dev/null || rc=$?
    case $rc in
        0) wl_fail "the bare desktop passes for the keypad" ;;
        1) ;;
        *) wl_fail "the pixels of the bare desktop could not be counted" ;;
    esac
}

# Starts Tavlo as a Wayland client, its protocol traffic in its log.
start_wayland_app() {
    WAYLAND_DEBUG=client QT_QPA_PLATFORM=wayland "$app" >"$e2e_tmp/app.log" 2>&1 &
    app_pid=$!
}

# Takes screenshots with <command> until one shows the keypad, kept as
# <file>; fails at once if Tavlo ends meanwhile.
wait_for_keypad() {  # <command> <file>
    local deadline=$((SECONDS + deadline_s)) rc=0
    while true; do
        if ! kill -0 "$app_pid" 2>/dev/null; then
            wait "$app_pid" || rc=$?
            app_pid=""
            wl_fail "Tavlo ended (status $rc) before its keypad was seen"
        fi
        if "$1" "$2"; then
            rc=0
            shows_keypad "$2" >"$wl_dir/pixels.txt" || rc=$?
            case $rc in
                0) cat "$wl_dir/pixels.txt"; return 0 ;;
                1) ;;
                *) wl_fail "the pixels of a screenshot could not be counted" ;;
            esac
        fi
        ((SECONDS < deadline)) || wl_fail "no screenshot showed the keypad in ${deadline_s} s"
        sleep 0.2
    done
}

# WAYLAND_DEBUG names an object by interface and id: "xdg_toplevel@12" in
# Debian 12's libwayland, "xdg_toplevel#12" in Debian 13's.
wl_object='@#'

# The app ids the program gave its xdg_toplevel, one a line.
sent_app_ids() {
    { grep -o "xdg_toplevel[$wl_object][0-9]*\.set_app_id(\"[^\"]*\")" "$e2e_tmp/app.log" || true; } |
        sed 's/.*set_app_id("\(.*\)")$/\1/' | sort -u
}

# How many wl_seat globals the compositor announced to the program (Qt reads
# the registry more than once: each global counted once, by its name). Fails
# when the log shows no global at all (a log it cannot read counts nothing):
# every compositor offers wl_compositor.
seats_offered() {
    local globals
    globals=$(grep -o "wl_registry[$wl_object][0-9]*\.global([0-9]*, \"[a-z_0-9]*\"" "$e2e_tmp/app.log" || true)
    grep -q '"wl_compositor"$' <<<"$globals" || { echo "unreadable"; return; }
    { grep '"wl_seat"$' <<<"$globals" || true; } | sed 's/.*global(\([0-9]*\),.*/\1/' | sort -u | grep -c . || true
}

# One compositor: start, keypad, still running, seats as expected, app id,
# orderly quit.
check_tavlo_on() {  # <name> <screenshot command> <number of seats>
    local name=$1 shot=$2 seats=$3
    step "$name: Tavlo starts and draws its keypad"
    start_wayland_app
    wait_for_keypad "$shot" "$out/${name}_keypad.png"
    kill -0 "$app_pid" 2>/dev/null || wl_fail "Tavlo ended after its first frame"
    local offered
    offered=$(seats_offered)
    [[ $offered != unreadable ]] || wl_fail "the program's Wayland log names no global (a new log format?)"
    [[ $offered == "$seats" ]] || wl_fail "the compositor offered $offered seat(s), expected $seats"
    echo "seats offered: $seats"

    step "$name: the window's app id is $app_id"
    local ids
    ids=$(sent_app_ids)
    [[ $ids == "$app_id" ]] || wl_fail "app ids sent: '${ids//$'\n'/, }', expected '$app_id'"
    echo "set_app_id(\"$ids\")"

    step "$name: SIGTERM ends it with status 0"
    kill -0 "$app_pid" 2>/dev/null || wl_fail "Tavlo ended before SIGTERM"
    quit_app || wl_fail "Tavlo did not quit cleanly on SIGTERM (status $?)"
    mv "$e2e_tmp/app.log" "$out/${name}_app.log"
}

step "headless: weston without a seat"
unset DISPLAY
start_weston headless --backend=headless-backend.so --width=1024 --height=900
check_tavlo_on headless weston_shot 0

step "headless: the text alignment test, with the settings sheet, on Wayland"
# With the software scene graph, as the program chooses for itself.
QT_QPA_PLATFORM=wayland QT_QUICK_BACKEND=software timeout 240 "$ui_test" \
    >"$out/headless_ui_test.log" 2>&1 || {
    cat "$out/headless_ui_test.log" >&2
    wl_fail "the text alignment test failed on the seatless compositor"
}
grep -E '^Totals' "$out/headless_ui_test.log"
stop_weston
cp "$wl_dir/weston.log" "$out/headless_weston.log"

step "x11: weston on the private Xvfb"
export DISPLAY=$x_display
start_weston x11 --backend=x11-backend.so --width=1024 --height=768
check_tavlo_on x11 x_shot 1
stop_weston
cp "$wl_dir/weston.log" "$out/x11_weston.log"
echo "wayland end to end: passed"
