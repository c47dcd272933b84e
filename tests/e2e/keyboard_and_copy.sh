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
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init

# Starts the program and checks the window's size.
start_sized_app() {
    start_app
    local geometry
    geometry=$(xdotool getwindowgeometry "$wid" | awk '/Geometry/ {print $2}')
    [[ $geometry == 400x720 ]] || fail "window is $geometry, expected 400x720"
}

stop_app() { quit_app || fail "the program did not quit cleanly"; }

click_key() {  # <name> <row> <col> <ncols>
    local x y
    read -r x y < <(key_xy "$2" "$3" "$4")
    click_at "$x" "$y"
}

set_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard -loops 1 &
    sleep 0.3
}

# --- first run: dark theme, keyboard and mouse.
step "start (fresh preferences: dark)"
start_sized_app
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
start_sized_app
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
