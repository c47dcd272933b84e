#!/usr/bin/env bash
# End to end under Xvfb with the real program: typing on the keyboard,
# clicking keypad keys with the mouse, copying stack lines with a double
# click and reading the X clipboard; a screenshot of each theme.
#
# Usage: keyboard_and_copy.sh <tavlo binary> <output folder>
# Needs Xvfb, xdotool, xclip and ImageMagick's import/convert. Leaves
# screenshots of the whole screen in the output folder: tavlo_dark.png and
# tavlo_light.png at start, tavlo_dark_values.png and tavlo_light_values.png
# with values on the stack.
set -euo pipefail

app=${1:?usage: keyboard_and_copy.sh <tavlo binary> <output folder>}
out=${2:?usage: keyboard_and_copy.sh <tavlo binary> <output folder>}
mkdir -p "$out"
tmp=$(mktemp -d)
xvfb_pid=""
app_pid=""

cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    rm -rf "$tmp"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*" >&2
    [[ -f $tmp/app.log ]] && { echo "--- program output:" >&2; cat "$tmp/app.log" >&2; }
    exit 1
}
step() { echo "== $*"; }

# --- a private X server on a display number it picks itself (free one).
Xvfb -displayfd 3 -nolisten tcp -screen 0 1024x768x24 3>"$tmp/display" 2>"$tmp/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do [[ -s $tmp/display ]] && break; sleep 0.1; done
[[ -s $tmp/display ]] || fail "Xvfb did not start: $(cat "$tmp/xvfb.log")"
export DISPLAY=":$(head -n1 "$tmp/display")"
step "Xvfb on $DISPLAY"

# --- private folders: nothing touches the real home or the real bus.
mkdir -p "$tmp/data" "$tmp/config" "$tmp/cache" "$tmp/runtime"
chmod 700 "$tmp/runtime"
export XDG_DATA_HOME=$tmp/data XDG_CONFIG_HOME=$tmp/config XDG_CACHE_HOME=$tmp/cache
export XDG_RUNTIME_DIR=$tmp/runtime
export DBUS_SESSION_BUS_ADDRESS=unix:path=$tmp/no-bus
export QT_QPA_PLATFORM=xcb
export ASAN_OPTIONS=detect_leaks=0
unset GTK_THEME QT_QUICK_BACKEND

wid=""
start_app() {
    "$app" >"$tmp/app.log" 2>&1 &
    app_pid=$!
    wid=$(timeout 30 xdotool search --sync --name '^Tavlo$' | head -n1) ||
        fail "no window named Tavlo appeared"
    local geometry
    geometry=$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}')
    [[ $geometry == 400x720 ]] || fail "window is $geometry, expected 400x720"
    # Let the first frames (and any theme change, 200 ms) finish.
    sleep 1.5
}

stop_app() {
    kill "$app_pid" 2>/dev/null || true
    wait "$app_pid" 2>/dev/null || true
    app_pid=""
}

# Window coordinates of keypad key <col> of <ncols> in <row> (1..7): the
# stack is 192 high, the divider 1, the keypad H = 720 - 193 = 527 with rows
# H/12, H/12 and H/6 five times; keys in a row share its width equally.
key_xy() {
    awk -v row="$1" -v col="$2" -v n="$3" 'BEGIN {
        H = 527; top = 193
        for (r = 1; r < row; r++) top += (r <= 2 ? H / 12 : H / 6)
        h = (row <= 2 ? H / 12 : H / 6)
        printf "%d %d\n", (col - 0.5) * 400 / n, top + h / 2 }'
}

click_key() {  # <name> <row> <col> <ncols>
    local x y
    read -r x y < <(key_xy "$2" "$3" "$4")
    xdotool mousemove --window "$wid" "$x" "$y" click 1
    sleep 0.2
}

# Stack line <n> (1 = top .. 4 = bottom) is at y 48(n-1)..48n.
double_click_line() {
    xdotool mousemove --window "$wid" 300 $((48 * $1 - 24)) click --repeat 2 --delay 80 1
}

set_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -loops 1 &
    sleep 0.3
}

# Waits up to 5 s for the clipboard to hold exactly <text>.
expect_clipboard() {
    local got=""
    for _ in $(seq 50); do
        got=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
        [[ $got == "$1" ]] && { echo "clipboard: $got"; return 0; }
        sleep 0.1
    done
    fail "clipboard holds '$got', expected '$1' ($2)"
}

# The colour of window pixel <x> <y> as #RRGGBB.
window_pixel() {
    import -window "$wid" "$tmp/window.png"
    convert "$tmp/window.png" -format "%[hex:u.p{$1,$2}]" info: | sed 's/^/#/' | cut -c1-7
}

expect_pixel() {  # <x> <y> <#RRGGBB> <what>
    local got
    got=$(window_pixel "$1" "$2")
    [[ ${got^^} == "${3^^}" ]] || fail "$4: pixel ($1,$2) is $got, expected $3"
    echo "pixel ($1,$2): $got ($4)"
}

# --- first run: dark theme, keyboard and mouse.
step "start (fresh preferences: dark)"
start_app
expect_pixel 1 194 "#1A1A1A" "dark window background"
expect_pixel 2 100 "#111111" "stack block"
expect_pixel 2 192 "#333333" "divider"
import -window root "$out/tavlo_dark.png"

# One click in the stack area (does nothing there) gives the window focus.
xdotool mousemove --window "$wid" 200 24 click 1
sleep 0.3

step "keyboard: 12 Return 3 +"
set_clipboard "before any copy"
xdotool type --delay 60 "12"
xdotool key Return
xdotool type --delay 60 "3+"
sleep 0.3
double_click_line 4
expect_clipboard "15" "bottom line after 12 ENTER 3 + typed"

step "mouse: 1 2 ENTER 3 +"
sleep 1.2  # the note goes
click_key 1 6 1 4
click_key 2 6 2 4
click_key ENTER 3 1 4
click_key 3 6 3 4
click_key + 7 4 4
set_clipboard "between copies"
double_click_line 4
expect_clipboard "15" "bottom line after 1 2 ENTER 3 + clicked"
set_clipboard "between copies"
double_click_line 3
expect_clipboard "15" "level 2 holds the first 15"
set_clipboard "between copies"
double_click_line 2
sleep 1
got=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
[[ $got == "between copies" ]] || fail "empty level 3 copied '$got'"
echo "empty line: clipboard unchanged"

step "mouse: + adds the two 15s"
click_key + 7 4 4
set_clipboard "between copies"
double_click_line 4
expect_clipboard "30" "bottom line after + clicked"
sleep 1.2  # the note goes
xdotool type --delay 60 "1234.5"
sleep 0.3
import -window root "$out/tavlo_dark_values.png"
stop_app

# --- second run: a stored light mode.
step "restart with themeMode light stored"
prefs_dir=$XDG_DATA_HOME/Tavlo/Tavlo
[[ -d $prefs_dir ]] || fail "no application-data folder $prefs_dir after the first run"
printf '{"themeMode": "light"}\n' >"$prefs_dir/preferences.json"
start_app
expect_pixel 1 194 "#F2F2F7" "light window background"
expect_pixel 2 100 "#111111" "stack block in the light theme"
expect_pixel 2 192 "#333333" "divider in the light theme"
import -window root "$out/tavlo_light.png"
xdotool mousemove --window "$wid" 200 24 click 1
sleep 0.3
xdotool type --delay 60 "7"
xdotool key Return
xdotool type --delay 60 "8*9"
xdotool key Return
xdotool type --delay 60 "0.5"
sleep 0.5
import -window root "$out/tavlo_light_values.png"
stop_app

echo "PASS; screenshots in $out: tavlo_dark.png tavlo_dark_values.png tavlo_light.png" \
    "tavlo_light_values.png"
