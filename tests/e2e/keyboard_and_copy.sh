#!/usr/bin/env bash
# End to end under Xvfb with the real program: typing on the keyboard,
# clicking keypad keys with the mouse, copying stack lines with a double
# click, Ctrl+C and Ctrl+Shift+C and reading the X clipboard, undo and redo
# chords, the tape's copy (Ctrl+Shift+H) read from the X clipboard by
# another program; a screenshot of each theme.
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

# Holds <text> on the clipboard for as many reads as there are (until another
# owner takes it) and waits until it can be read back.
offer_clipboard() {
    printf '%s' "$1" | xclip -selection clipboard &
    expect_clipboard "$1" "offered to the program"
}

# Puts a text seen nowhere before on the clipboard and waits until it reads
# back, so that only a copy made after this can replace it.
marker=""
markers=0
set_clipboard() {
    markers=$((markers + 1))
    marker="clipboard marker $markers"
    offer_clipboard "$marker"
}

# Waits until no stack line shows the green "copied" note.
wait_for_no_note() {
    local deadline=$((SECONDS + e2e_wait_s))
    until (($(window_colour_count 400x192+0+0 "#88DD88") == 0)); do
        ((SECONDS < deadline)) || fail "the copied note never went"
        sleep 0.1
    done
}

# Level 1's label, amber while no number is typed; the bottom line turns to
# the input line, without it, while one is.
level1_label=(20 163)
wait_for_typing() { expect_pixel "${level1_label[@]}" "#111111" "typing: no amber level-1 label"; }
wait_for_idle() { expect_pixel "${level1_label[@]}" "#FFAA00" "no number typed: level 1's amber label"; }

wait_for_clipboard_size() {  # <bytes>
    for _ in $(seq 100); do
        [[ $(timeout 2 xclip -o -selection clipboard 2>/dev/null | wc -c) -eq $1 ]] && return 0
        sleep 0.1
    done
    fail "the clipboard never held $1 bytes"
}

# --- first run: dark theme, keyboard and mouse.
step "start (fresh preferences: dark)"
start_sized_app
expect_pixel 1 194 "#1A1A1A" "dark window background"
expect_pixel 2 100 "#111111" "stack block"
expect_pixel 2 192 "#333333" "divider"
wait_for_still_window
import -window root "$out/tavlo_dark.png"

# One click in the stack area (does nothing there) gives the window focus.
xdotool mousemove --window "$wid" 200 24 click 1
sleep 0.3

step "keyboard: 12 Return 3 +"
set_clipboard
xdotool type --delay 60 "12"
xdotool key Return
xdotool type --delay 60 "3+"
sleep 0.3
double_click_line 4
expect_clipboard "15" "bottom line after 12 ENTER 3 + typed"

step "mouse: 1 2 ENTER 3 +"
wait_for_no_note
click_key 1 6 1 4
click_key 2 6 2 4
click_key ENTER 3 1 4
click_key 3 6 3 4
click_key + 7 4 4
set_clipboard
double_click_line 4
expect_clipboard "15" "bottom line after 1 2 ENTER 3 + clicked"
set_clipboard
double_click_line 3
expect_clipboard "15" "level 2 holds the first 15"
set_clipboard
double_click_line 2
# The program handles input in order: once the 9 typed after it shows, the
# double click has been handled too.
xdotool key 9
wait_for_typing
got=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
[[ $got == "$marker" ]] || fail "empty level 3 copied '$got'"
echo "empty line: clipboard unchanged"
xdotool key BackSpace
wait_for_idle

step "mouse: + adds the two 15s"
click_key + 7 4 4
set_clipboard
double_click_line 4
expect_clipboard "30" "bottom line after + clicked"

step "paste: a typed number stays, malformed text changes nothing"
xdotool type --delay 60 "7"
offer_clipboard "3"
xdotool key ctrl+v Return
set_clipboard
double_click_line 4
expect_clipboard "3" "the pasted 3 is a number of its own"
set_clipboard
double_click_line 3
expect_clipboard "7" "the typed 7 was entered before the paste"
offer_clipboard "3,14"
xdotool key ctrl+v plus
set_clipboard
double_click_line 4
expect_clipboard "10" "3,14 was rejected, so + added 3 and 7"
head -c 200000 /dev/zero | tr '\0' '9' >"$e2e_tmp/huge.txt"
xclip -selection clipboard -i "$e2e_tmp/huge.txt" &
wait_for_clipboard_size 200000
xdotool key ctrl+v
xdotool type --delay 60 "5"
xdotool key Return
offer_clipboard $'\xc2\xa0\xe2\x88\x922.5e3 '
xdotool key ctrl+v Return
set_clipboard
double_click_line 3
expect_clipboard "5" "the key after a 200,000-digit clipboard acted"
set_clipboard
double_click_line 4
expect_clipboard "-2500" "a no-break space and a minus sign U+2212 pasted"

step "exact copy: Ctrl+Shift+C; redo: Ctrl+Shift+Z and Ctrl+Y"
wait_for_no_note
xdotool type --delay 60 "1e15"
xdotool key Return
set_clipboard
xdotool key ctrl+shift+c
expect_clipboard "1000000000000000" "the exact copy of 1e15 (shown 1000000000000000.0)"
set_clipboard
xdotool key ctrl+c
expect_clipboard "1000000000000000.0" "Ctrl+C copies 1e15 as shown"
xdotool key Delete ctrl+z
set_clipboard
xdotool key ctrl+c
expect_clipboard "1000000000000000.0" "Ctrl+Z undid the DROP"
xdotool key ctrl+shift+z
set_clipboard
xdotool key ctrl+c
expect_clipboard "-2500" "Ctrl+Shift+Z redid the DROP"
xdotool key ctrl+z ctrl+y
set_clipboard
xdotool key ctrl+c
expect_clipboard "-2500" "Ctrl+Y redid it again"
xdotool key Delete Delete Delete
wait_for_no_note
xdotool type --delay 60 "1234.5"
wait_for_typing
wait_for_still_window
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
wait_for_still_window
import -window root "$out/tavlo_light.png"
xdotool mousemove --window "$wid" 200 24 click 1
sleep 0.3
xdotool type --delay 60 "7"
xdotool key Return
xdotool type --delay 60 "8*9"
xdotool key Return
xdotool type --delay 60 "0.5"
wait_for_typing
wait_for_still_window
import -window root "$out/tavlo_light_values.png"

step "the tape: Ctrl+Shift+H copies every command of this window, one line each"
set_clipboard
xdotool key ctrl+shift+h
expect_clipboard $'7 ENTER \u2192 7\n8 \u00d7 \u2192 56\n9 ENTER \u2192 9' "the tape after 7 ENTER 8 × 9 ENTER"
stop_app

echo "PASS; screenshots in $out: tavlo_dark.png tavlo_dark_values.png tavlo_light.png" \
    "tavlo_light_values.png"
