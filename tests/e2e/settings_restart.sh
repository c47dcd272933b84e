#!/usr/bin/env bash
# End to end under Xvfb: open the settings sheet with a long press on AC,
# change all five settings with the mouse and the keyboard, quit, start
# again: the first frames are light, values show two decimals with
# separators, and the stored file holds the five keys with their types.
#
# Usage: settings_restart.sh <tavlo binary> <output folder>
set -euo pipefail
app=${1:?usage: settings_restart.sh <tavlo binary> <output folder>}
out=${2:?usage: settings_restart.sh <tavlo binary> <output folder>}
mkdir -p "$out"
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
prefs=$XDG_DATA_HOME/Tavlo/Tavlo/preferences.json
sheet_px=(150 300)

step "fresh start: dark"
start_app
expect_pixel 1 194 "#1A1A1A" "dark window background"
click_at 200 24
xdotool type --delay 40 "1234567.891"
xdotool key Return

step "long press on AC opens the sheet"
read -r x y < <(key_xy 7 1 4)
xdotool mousemove --window "$wid" "$x" "$y" mousedown 1
# The risen sheet's background covers the middle of a key of the keypad's
# third row, just below the sheet's top edge; nothing else paints it there.
expect_pixel "${sheet_px[@]}" "#1A1A1A" "the open sheet over a key"
xdotool mouseup 1
wait_for_still_window
import -window root "$out/settings_sheet.png"

step "keyboard: Haptic Touch off, undo limit 20"
# The sheet opens with the focus on its first setting; Tab runs through one
# stop per setting: decimals, separator, haptic, display mode, undo limit,
# then the close button. A choice's stop is its selected segment, and Right
# chooses the next one.
xdotool key Tab Tab                            # haptic switch
xdotool key space
xdotool key Tab Tab                            # undo limit, on "10"
xdotool key Right                              # "20"
sleep 0.3

step "mouse: decimals 2, thousands separator on, display Light"
click_at 158 406 0.3          # "2"
click_at 349 463 0.3          # Thousands Separator switch (takes the focus)
click_at 115 597 0.3          # "Light"
# Behind the sheet's shade the window turns light; the sheet stays open.
expect_pixel 1 194 "#616163" "the light window behind the sheet's shade"
expect_pixel "${sheet_px[@]}" "#1A1A1A" "the sheet stays open in the light mode"
wait_for_still_window
import -window root "$out/settings_sheet_changed.png"

step "keyboard: back to the close button and Space closes"
xdotool key shift+Tab shift+Tab   # from the separator switch: decimals, close
xdotool key space
expect_pixel 1 194 "#F2F2F7" "light window background"

step "the stack shows 2 decimals with separators"
double_click_line 4
expect_clipboard "1,234,567.89" "bottom line after the settings changed"

step "quit and check the stored file"
quit_app || fail "the program did not exit cleanly"
[[ -f $prefs ]] || fail "no preferences file at $prefs"
cat "$prefs"
grep -Eq '"decimalPlaces": 2(,|$)' "$prefs" || fail "decimalPlaces is not the integer 2"
grep -Eq '"thousandsSep": true(,|$)' "$prefs" || fail "thousandsSep is not the boolean true"
grep -Eq '"hapticEnabled": false(,|$)' "$prefs" || fail "hapticEnabled is not the boolean false"
grep -Eq '"themeMode": "light"(,|$)' "$prefs" || fail "themeMode is not the text light"
grep -Eq '"undoLimit": 20(,|$)' "$prefs" || fail "undoLimit is not the integer 20"

step "restart: light from the first frames"
"$app" >"$e2e_tmp/app.log" 2>&1 &
app_pid=$!
wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tavlo$' | head -n1) ||
    fail "no window on restart"
# Screenshots one after another from the window's mapping until the light
# background shows: before it, only the black of Xvfb's root through a window
# not drawn yet; the dark background, or any colour of a fade from it, fails.
# (tavlo_ui_program_start_test reads every start frame exactly.)
deadline=$((SECONDS + e2e_wait_s))
shots=0
while true; do
    px=$(window_pixel 1 194) || fail "no screenshot of the window after the restart"
    shots=$((shots + 1))
    [[ $px == "#F2F2F7" ]] && break
    [[ $px == "#000000" ]] || fail "the window showed $px before the light background after the restart"
    ((SECONDS < deadline)) || fail "the window never showed the light background (last $px)"
done
echo "light background in screenshot $shots, nothing else drawn before it"
wait_for_still_window
import -window root "$out/settings_restart_light.png"
click_at 200 24
xdotool type --delay 40 "9876.5"
xdotool key Return
sleep 0.3
double_click_line 4
expect_clipboard "9,876.50" "two decimals with separators after the restart"
quit_app || fail "the program did not exit cleanly after the restart"
echo "settings end to end: passed"
