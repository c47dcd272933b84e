#!/usr/bin/env bash
# End to end with a real screen reader: Orca runs beside the program under
# Xvfb, on the accessibility bus of a private session bus, and speaks through
# speech-dispatcher (espeak-ng into ALSA's null device). What a user would
# hear is read from Orca's debug log, its "SPEECH OUTPUT" lines: the name of
# each key the arrows reach (an unavailable one said "grayed"), the result of
# every command from the keyboard and from Space on a key, "copied" after
# Ctrl+C, store mode and what a memory key stored, each level the stack
# review reaches, the settings dialog with its first setting, a choice changed
# by the arrows with its place, a switch and its state, the keyboard
# reference's rows one by one, the tape's lines one by one, the function
# sheet's dialog and its keys (an unavailable one said "grayed") with the
# result of each press, the context menu's entries with their chords (a
# grayed one said "grayed"), no role word said with a result, and no line
# said twice.
#
# Usage: dbus-run-session -- orca.sh <tavlo binary>
# Needs Xvfb, xdotool, at-spi2-core, python3-pyatspi, orca, speech-dispatcher
# and speech-dispatcher-espeak-ng. Everything Orca and speech-dispatcher keep
# (settings, sockets, logs) is in the test's private folders.
set -euo pipefail
app=${1:?usage: dbus-run-session -- orca.sh <tavlo binary>}
here=$(dirname "${BASH_SOURCE[0]}")
# shellcheck source=lib.sh
source "$here/lib.sh"

[[ -n ${DBUS_SESSION_BUS_ADDRESS:-} ]] || { echo "FAIL: no session bus; run under dbus-run-session" >&2; exit 1; }
bus=$DBUS_SESSION_BUS_ADDRESS
e2e_init

orca_pid=""
orca_log=$e2e_tmp/orca.log
# Ends process <pid>: SIGTERM, then SIGKILL if it is still there after 10 s.
stop_process() {
    kill "$1" 2>/dev/null || return 0
    for _ in $(seq 100); do
        kill -0 "$1" 2>/dev/null || break
        sleep 0.1
    done
    kill -KILL "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
}

# The program goes first: Orca, asked to quit while the program waits on it
# for a key event, does not quit until D-Bus timeouts run out.
orca_cleanup() {
    [[ -n $app_pid ]] && stop_process "$app_pid"
    app_pid=""
    [[ -n $orca_pid ]] && stop_process "$orca_pid"
    # Orca's speech-dispatcher outlives it; it keeps its pid in our runtime folder.
    local speechd
    speechd=$(cat "$XDG_RUNTIME_DIR/speech-dispatcher/pid/speech-dispatcher.pid" 2>/dev/null || true)
    [[ -n $speechd ]] && stop_process "$speechd"
    e2e_cleanup
}
trap orca_cleanup EXIT

orca_fail() {
    echo "--- Orca said:" >&2
    spoken >&2 || true
    fail "$@"
}

# Every line Orca has said so far, one a line: the text without the pause
# Orca closes it with (".") or the space after an echoed key.
# With "no-echo", without Orca's echo of the keys pressed (the speech right
# after "Presenting keyboard event"): a key pressed twice is echoed twice.
spoken() {
    { [[ -f $orca_log ]] && awk -v no_echo="${1:-}" '
        /Presenting keyboard event/ { echo = 1; next }
        / - SPEECH OUTPUT: \047/ { if (echo && no_echo != "") { echo = 0; next } echo = 0; print }
      ' "$orca_log" || true; } |
        sed -E "s/^.* - SPEECH OUTPUT: '//; s/'( voice=[a-z]+)? ?(\{.*\})?$//; s/ +$//; s/\.$//"
}

# Waits for Orca to say <line> after its first <n> lines.
hear() {  # <n> <line> <what>
    for _ in $(seq 200); do
        spoken | tail -n +"$(($1 + 1))" | grep -qxF -- "$2" && return 0
        sleep 0.1
    done
    orca_fail "Orca did not say '$2' ($3)"
}

step "accessibility bus"
start_atspi_bus "$bus"

step "speech: speech-dispatcher and espeak-ng into ALSA's null device"
# Without a sound device the default output blocks, and Orca with it.
mkdir -p "$XDG_CONFIG_HOME/speech-dispatcher" "$e2e_tmp/home"
cat >"$XDG_CONFIG_HOME/speech-dispatcher/speechd.conf" <<'EOF'
AudioOutputMethod "alsa"
AudioALSADevice "null"
AddModule "espeak-ng" "sd_espeak-ng" "espeak-ng.conf"
DefaultModule espeak-ng
EOF

step "start the program with accessibility on, then Orca"
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
start_app
HOME=$e2e_tmp/home GSETTINGS_BACKEND=memory \
    /usr/bin/python3 "$here/orca_run.py" "$orca_log" >"$e2e_tmp/orca.out" 2>&1 &
orca_pid=$!
hear 0 "Screen reader on" "Orca started"
n=$(spoken | wc -l)
xdotool windowfocus --sync "$wid"
hear "$n" "Tavlo frame" "the window took the focus"

# The first key after the window took the focus: Tab to the stack display.
# Orca 43 says "stack"; Orca 48, which finds the locus of focus still on the
# frame when it presents a key, moves it to the new focus without a word (the
# same for any first key in any program). Either way Orca's locus is on the
# stack after it: its debug log says so ("Changing locusOfFocus from ... to
# [list | stack]" in 43, "Changing locus of focus from ... to [list: 'stack']"
# in 48). Shift+Tab at the end hears "stack" on both.
step "Tab: Orca's locus of focus reaches the stack display"
xdotool key Tab
for _ in $(seq 200); do
    grep -aqiE "Changing locus ?of ?focus ?from .* to \[list ?[:|] '?stack'?\]" "$orca_log" && break
    sleep 0.1
done
grep -aqiE "Changing locus ?of ?focus ?from .* to \[list ?[:|] '?stack'?\]" "$orca_log" ||
    orca_fail "Orca's locus of focus did not reach the stack display after Tab"
echo "Tab: the stack display"

# What Orca calls a push button: "push button" (Orca 43), "button" (Orca 48,
# which takes the role names of AT-SPI's own newer ones).
btn=$(/usr/bin/python3 -c '
import gi
gi.require_version("Atspi", "2.0")
from gi.repository import Atspi
print(Atspi.role_get_localized_name(Atspi.Role.PUSH_BUTTON) if hasattr(Atspi, "role_get_localized_name") else "push button")')
# A selected radio button: Orca 43 says its name and then "selected radio
# button" apart; Orca 48 says them together.
# The keypad, when the focus comes back to it from a sheet (no key ringed):
# "keypad panel" in Orca 43, "keypad" in Orca 48. After the keyboard
# reference closes by F1, Orca 48 says the window's name instead ("Tavlo").
# A menu entry: Orca 43 says its name, "grayed" when it cannot act, and its
# chord in one line; Orca 48 says the chord apart, after the rest, and with
# Shift before Ctrl.
sel=""
keypad="keypad panel"
back_from_reference="keypad panel"
entry_sep=" "
if [[ $btn == button ]]; then
    sel=" selected radio button"
    keypad="keypad"
    back_from_reference="Tavlo"
    entry_sep=";"
fi
entry() {  # <name> [grayed] <chord>
    local chord=${*: -1} rest=${*:1:$#-1}
    [[ $entry_sep == ";" ]] && chord=${chord/Ctrl+Shift+/Shift+Ctrl+}
    echo "$rest$entry_sep$chord"
}

# What Orca says after each key (xdotool names), in order (several lines
# apart by ";"): Tab leads into
# the keypad, the arrows walk the ring over unavailable and available keys,
# the keyboard's own keys work while the ring shows, Space presses the
# ringed key, Shift+Tab leaves the keypad. Row: keys|line|what.
steps=(
    "Tab|memory 1 $btn grayed|Tab into the keypad: the ringed key, unavailable"
    "Down|undo $btn grayed|Down: undo, unavailable"
    "Down|enter $btn grayed|Down: enter, unavailable"
    "Down|7 $btn|Down: 7, available"
    "Right|8 $btn|Right: 8"
    "1|typing: 1|1 typed"
    "Return|level 1: 1|ENTER"
    "2|typing: 2|2 typed"
    "plus|level 1: 3|+ adds"
    "ctrl+c|copied|Ctrl+C copies level 1"
    "space|typing: 8|Space on the ringed 8"
    "ctrl+z|level 1: 3|Ctrl+Z drops the typed 8"
    "ctrl+z|level 1: 1|Ctrl+Z undoes the +"
    "Up|change sign $btn|Up: change sign"
    "Up|clear $btn grayed|Up: clear, unavailable with nothing typed and no register held"
    "Left|store $btn|Left: store"
    "space|store: choose a register|Space on STO: store mode on"
    "space|store off|Space on STO again: store mode off"
    "space|store: choose a register|Space on STO: store mode on again"
    "Up|memory 2 $btn|Up: memory 2, a store target"
    "space|M2 = 1|Space on M2: it holds level 1"
    "shift+Tab|stack|Shift+Tab: back to the stack display"
    "2|typing: 2|2 typed"
    "Return|level 1: 2|ENTER"
    "4|typing: 4|4 typed"
    "Return|level 1: 4|ENTER"
    "6|typing: 6|6 typed"
    "Return|level 1: 6|ENTER"
    "1|typing: 1|1 typed"
    "2|typing: 12|2 typed"
    "period|typing: 12|. typed: \"typing: 12.\", its point read as Orca's closing pause"
    "5|typing: 12.5|5 typed"
    "Return|level 1: 12.5|ENTER"
    "3|typing: 3|3 typed"
    "asterisk|level 1: 37.5|×: five values now"
    "End|level 5: 1|review: End reaches the highest level"
    "Down|level 4: 2|review: Down to level 4"
    "Down|level 3: 4|review: level 3"
    "Down|level 2: 6|review: level 2"
    "Down|level 1: 37.5|review: level 1"
    "Tab|memory 2 $btn|Tab into the keypad: the ring where it was"
    "Down|store $btn|Down: store"
    "space|store: choose a register|Space on STO: store mode on"
    "Up|memory 2 $btn|Up: memory 2"
    "space|M2 = 37.5|Space on M2: it holds 37.5"
    "ctrl+comma|Settings dialog;Decimal Places panel;Auto$sel;1 of 5|Ctrl+,: the dialog, its first setting"
    "Right|0$sel;2 of 5|Right in the decimals choice: 0, its place"
    "Right|2$sel;3 of 5|Right: 2 decimals, its place"
    "Tab|Thousands Separator check box not checked|Tab: the next setting, a switch"
    "space|checked|Space turns the switch on"
    "shift+Tab|Decimal Places panel;2$sel|Shift+Tab: back to the decimals choice"
    "shift+Tab|Close settings $btn|Shift+Tab: the close button"
    "space|$keypad|Space closes the sheet: the focus is back on the keypad"
    "F1|Keyboard reference dialog;Esc: CLR (clear)|F1: the keyboard reference, its first row"
    "Down|Delete: DROP|Down: the second row"
    "Down|Enter: ENTER|Down: the third row"
    "9|typing: 9|a key acts behind the open reference"
    "F1|$back_from_reference|F1 closes it: the focus is back on the keypad"
    "ctrl+h|Tape dialog;STO M2 → 37.5|Ctrl+H: the tape, its newest line"
    "Up|3 × → 37.5|Up: the line before"
    "Home|1 ENTER → 1|Home: the first line"
    "Down|2 + → 3|Down: the second line"
    "ctrl+h|$back_from_reference|Ctrl+H closes it: the focus is back on the keypad"
    "Escape|level 1: 37.50|Esc cancels the 9 typed behind the reference (two decimals now)"
    "Delete Delete Delete Delete Delete|level 1: empty|DROP five times: the stack empty"
    "ctrl+f|functions dialog;square root $btn grayed|Ctrl+F: the function sheet, its first key, unavailable"
    "Right|square $btn grayed|Right: square, unavailable"
    "4|typing: 4|a digit typed behind the sheet"
    "Left|square root $btn|Left: square root, available now"
    "space|level 1: 2.00|Space on square root: the root of 4"
    "Right Right|power $btn grayed|Right, Right: power, unavailable with one value"
    "End|pi $btn|End: pi, the last key"
    "space|level 1: 3.14|Space on pi"
    "Home|square root $btn|Home: the first key"
    "ctrl+f|$keypad|Ctrl+F closes it: the focus is back on the keypad"
    "7|typing: 7|a number typed before the menu"
    "shift+F10|$(entry Copy Ctrl+C)|Shift+F10: the context menu, its first entry and its chord"
    "Down|$(entry "Copy exactly" Ctrl+Shift+C)|Down: the next entry"
    "Down|$(entry Paste Ctrl+V)|Down: Paste, a number (3, copied above) on the clipboard"
    "Down|$(entry Undo Ctrl+Z)|Down: Undo"
    "Down|$(entry Redo grayed Ctrl+Shift+Z)|Down: Redo, grayed with nothing to redo"
    "Escape|$keypad|Esc closes the menu: the focus is back on the keypad, as it was (no key ringed)"
    "Return|level 1: 7.00|ENTER: the 7 typed before the menu is still there"
)
marks=()
for row in "${steps[@]}"; do
    IFS='|' read -r keys line what <<<"$row"
    n=$(spoken | wc -l)
    marks+=("$n")
    # shellcheck disable=SC2086  # several keys
    xdotool key --delay 80 $keys
    IFS=';' read -r -a lines <<<"$line"
    for one in "${lines[@]}"; do hear "$n" "$one" "$what"; done
    echo "$keys: \"$line\""
done

step "each line said once"
# Orca presents events in order: the last step's line was said after
# everything the steps before it caused.
all=$(spoken)
marks+=("$(wc -l <<<"$all")")
for i in "${!steps[@]}"; do
    IFS='|' read -r keys line what <<<"${steps[$i]}"
    said=$(sed -n "$((marks[i] + 1)),$((marks[i + 1]))p" <<<"$all")
    IFS=';' read -r -a lines <<<"$line"
    for one in "${lines[@]}"; do
        count=$(grep -cxF -- "$one" <<<"$said" || true)
        [[ $count == 1 ]] || orca_fail "'$one' said $count times after $keys ($what): $(paste -sd'|' <<<"$said")"
    done
done
# A result is said as plain text: no role word of the item that carries it
# (Orca 48 says "notification" before a status note it sees shown).
roles=$(grep -iE '^(notification|status bar|alert)( |$)' <<<"$all" || true)
[[ -z $roles ]] || orca_fail "a role word was said with a result: $(paste -sd'|' <<<"$roles")"
# Typed numbers are left out: "typing: 12" and "typing: 12." read the same
# here, and keys faster than Orca 43 presents the status note's showing make
# it read the note's newer text for both (each step above waits for its line,
# so the steps do not race).
repeated=$(spoken no-echo | grep -v '^typing: ' | uniq -d || true)
[[ -z $repeated ]] || orca_fail "said twice in a row: $repeated"
echo "every line once, none twice in a row"

step "quit: Orca, then the program"
# Qt hands every key to the screen reader over D-Bus before using it; a
# program that quits while such a call waits for its answer leaks it (libdbus,
# reported by LeakSanitizer). Without Orca no call is left waiting.
stop_process "$orca_pid"
orca_pid=""
quit_app || fail "the program did not quit cleanly"
echo "PASS"
