#!/usr/bin/env bash
# End to end under Xvfb with the real program: the functions typed on the
# keyboard (Q, ^, %, P ...), the function sheet opened and closed with
# Ctrl+F and read from its pixels, its keys clicked with the mouse (a click
# presses the sheet's key and nothing under it); each result read from the X
# clipboard (Ctrl+Shift+C, the exact copy of level 1), and the tape of it all
# (Ctrl+Shift+H).
#
# Usage: function_sheet.sh <tavlo binary>
# Needs Xvfb, xdotool, xclip and ImageMagick's import/convert.
set -euo pipefail

app=${1:?usage: function_sheet.sh <tavlo binary>}
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init

# The sheet in a 400x720 window: over the keypad (527 px from y 193) as tall
# as its header (40) and three rows of the keypad's full rows (88, half the
# keypad's 527, rounded: 264 in all), so its keys start at y 456; four keys
# to the first two rows, five to the last.
sheet_xy() {  # <row 1..3> <col>
    awk -v row="$1" -v col="$2" 'BEGIN {
        n = (row == 3 ? 5 : 4); top = 720 - 264 + 88 * (row - 1)
        printf "%d %d\n", (col - 0.5) * 400 / n, top + 44 }'
}
# A point on a key's tile away from its label (the left of its middle).
tile_xy() {  # <row> <col>
    local x y
    read -r x y < <(sheet_xy "$1" "$2")
    echo "$((x - 400 / ($1 == 3 ? 5 : 4) / 2 + 12)) $((y - 30))"
}

# Level 1 exactly (Ctrl+Shift+C), through the X clipboard.
expect_level1() {  # <text> <what>
    printf 'marker' | xclip -selection clipboard
    xdotool key ctrl+shift+c
    expect_clipboard "$1" "$2"
}

step "start"
start_app
expect_pixel 1 194 "#1A1A1A" "dark window background"
xdotool mousemove --window "$wid" 200 24 click 1
sleep 0.3

step "the functions' keys typed on the keyboard"
xdotool type --delay 60 "9Q"
expect_level1 "3" "9 Q (square root)"
xdotool type --delay 60 "2"
xdotool key Return
xdotool type --delay 60 "10^"
expect_level1 "1024" "2 ENTER 10 ^ (power)"
xdotool type --delay 60 "200"
xdotool key Return
xdotool type --delay 60 "15%"
expect_level1 "30" "200 ENTER 15 % (percent)"
xdotool type --delay 60 "P"
expect_level1 "3.141592653589793" "P (pi)"

step "Ctrl+F: the sheet over the keypad, in the function keys' colours"
read -r rx ry < <(tile_xy 1 1)
read -r px py < <(tile_xy 3 5)
xdotool key ctrl+f
expect_pixel "$rx" "$ry" "#143532" "the square root key's tile"
expect_pixel "$px" "$py" "#143532" "the pi key's tile"

step "clicks on the sheet's keys, the sheet staying open"
xdotool type --delay 60 "25"
click_at $(sheet_xy 1 1)   # √x, over the keypad's 4
expect_level1 "5" "25, a click on square root (the keypad's 4 under it untouched)"
expect_pixel "$rx" "$ry" "#143532" "the sheet still open"
click_at $(sheet_xy 3 5)   # π, over the keypad's +
expect_level1 "3.141592653589793" "a click on pi"
click_at $(sheet_xy 1 2)   # x², over the keypad's 5
expect_level1 "9.869604401089358" "a click on square"

step "Ctrl+F closes it: the keypad again"
xdotool key ctrl+f
expect_pixel "$rx" "$ry" "#2C2C2C" "the keypad's 4 where square root was"

step "the tape: every function and its result"
printf 'marker' | xclip -selection clipboard
xdotool key ctrl+shift+h
expect_clipboard $'9 \u221ax \u2192 3\n2 ENTER \u2192 2\n10 y\u02e3 \u2192 1024\n200 ENTER \u2192 200\n15 % \u2192 30\n\u03c0 \u2192 3.141592653589793\n25 \u221ax \u2192 5\n\u03c0 \u2192 3.141592653589793\nx\u00b2 \u2192 9.869604401089358' \
    "the tape"
quit_app || fail "the program did not quit cleanly"
echo "PASS"
