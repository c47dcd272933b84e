#!/usr/bin/env bash
# End to end: the context menu of the real program under Xvfb, driven with
# xdotool and read from the window's pixels and the real clipboard (xclip).
# A right click on the stack and Paste with "42" on the clipboard makes 42
# level 1; a right click on level 2 and "Copy level 2 exactly" puts its
# exact text on the clipboard although 2 decimals are shown; Shift+F10 and
# the Menu key open the menu at the key with the focus ring; Undo is grayed
# in a fresh window; Esc closes the menu and leaves the number being typed.
#
# Usage: context_menu.sh <tavlo binary>
set -euo pipefail
app=${1:?usage: context_menu.sh <tavlo binary>}
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=lib.sh
source "$here/lib.sh"
e2e_init

keys() { xdotool key --window "$wid" --delay 40 "$@"; }
right_click() { xdotool mousemove --window "$wid" "$1" "$2" click 3; }

# The menu as drawn (dark theme): its fill, an entry's words and a grayed
# entry's, and the entry under the keyboard.
fill="#2A2A2A" words="#EEEEEE" grayed="#808080" highlight="#2A4A6A"
# The entries top to bottom, below the menu's 6 px top padding, each 32 high
# and 9 more above one that starts a group. On a stack line the line's two
# entries come first and the entries from "Copy" on move down.
entries=("Copy" "Copy exactly" "Paste" "Undo" "Redo" "Functions" "Tape" "Copy tape" "Keyboard reference" "Settings")
groups=" Undo Functions "
# The y of the middle of entry <name>'s words in a menu whose top is at <y>,
# opened on a stack line when <on_line> is 1.
entry_y() {  # <y> <name> <on_line>
    local y=$(($1 + 6)) name
    if [[ $3 == 1 ]]; then
        y=$((y + 64 + 9))  # the line's two entries, then a line above "Copy"
    fi
    for name in "${entries[@]}"; do
        [[ $groups == *" $name "* ]] && y=$((y + 9))
        [[ $name == "$2" ]] && { echo $((y + 16)); return; }
        y=$((y + 32))
    done
    fail "no entry $2"
}
# How many pixels of <#RRGGBB> the words of entry <name> show, in a menu at
# <x>, <y> (its words' part: from 16 px to 150 px in).
words_pixels() {  # <x> <y> <name> <on_line> <#RRGGBB>
    local mid
    mid=$(entry_y "$2" "$3" "$4")
    window_colour_count "134x16+$(($1 + 16))+$((mid - 8))" "$5"
}
# Waits until the menu's top left corner at <x>, <y> shows its fill.
expect_menu_at() {  # <x> <y> <what>
    expect_pixel $(($1 + 8)) $(($2 + 3)) "$fill" "$3"
}

step "start with 2 decimals shown"
mkdir -p "$XDG_DATA_HOME/Tavlo/Tavlo"
echo '{"decimalPlaces": 2}' >"$XDG_DATA_HOME/Tavlo/Tavlo/preferences.json"
start_app
expect_pixel 1 194 "#1A1A1A" "the first frame (dark window)"

step "a fresh window: Undo is grayed, Tape is not"
right_click 100 300  # on the keypad
expect_menu_at 100 300 "the menu at the pointer"
[[ $(words_pixels 100 300 Undo 0 "$words") == 0 ]] || fail "Undo is drawn as an entry that acts"
(($(words_pixels 100 300 Undo 0 "$grayed") > 0)) || fail "Undo is not drawn grayed"
(($(words_pixels 100 300 Tape 0 "$words") > 0)) || fail "Tape is drawn grayed"
echo "Undo grayed, Tape not"
keys Escape

step "a right click presses no key, and Esc closes the menu, not the entry"
keys 7
read -r _ row3_y < <(key_xy 3 2 4)
right_click 150 "$row3_y"  # on the key "+/-"
expect_menu_at 132 "$row3_y" "the menu over +/-, kept inside the window"
keys 5 Escape
wait_for_still_window
echo x | xclip -selection clipboard
keys ctrl+shift+c
expect_clipboard "7" "the exact copy of the number being typed: neither +/- nor 5 went to it"
keys Escape  # CLR again now

step "Copy level 2 exactly: all its digits, although 2 decimals are shown"
keys 1 Return 3 slash 5 Return
right_click 100 120  # the line of level 2 (levels 4..1 at 48 px each)
expect_menu_at 100 120 "the menu at the pointer"
xdotool mousemove --window "$wid" 160 "$(entry_y 120 "Copy" 1)"  # over "Copy" ...
xdotool mousemove --window "$wid" 160 $((120 + 6 + 32 + 16)) click 1  # ... then "Copy level 2 exactly"
expect_clipboard "0.3333333333333333" "Copy level 2 exactly"

step "Paste from the menu: 42 on the clipboard becomes level 1"
echo 42 | xclip -selection clipboard
right_click 100 24  # the line of level 4
expect_menu_at 100 24 "the menu at the pointer"
xdotool mousemove --window "$wid" 160 "$(entry_y 24 Paste 1)" click 1
keys Return
echo x | xclip -selection clipboard
keys ctrl+shift+c
expect_clipboard "42" "level 1 after Paste and Enter"

step "Shift+F10 and the Menu key open the menu at the key with the focus ring"
# Tab to the stack, Tab to the keypad (ring on M1), then down to ENTER and
# right to EXP.
xdotool mousemove --window "$wid" 2 2
keys Tab Tab Down Down Right Right
for chord in shift+F10 Menu; do
    keys "$chord"
    # The key's middle is at x 250: a menu 264 wide starts at 132 to stay inside.
    expect_menu_at 132 "$row3_y" "$chord: the menu at the ringed key EXP"
    expect_pixel 200 $((row3_y + 6 + 16)) "$highlight" "$chord: the first entry under the keyboard"
    keys Escape
    wait_for_still_window
done

step "quit"
quit_app || fail "the program did not quit cleanly"
echo "PASS"
