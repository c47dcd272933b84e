# Shared pieces of the end-to-end scripts: a private X server, private
# folders, starting and stopping the program, keypad geometry, pixels.
# Source it after setting `app` (the binary); call e2e_init first.

e2e_tmp=""
xvfb_pid=""
app_pid=""
launcher_pid=""
wid=""

e2e_cleanup() {
    [[ -n $app_pid ]] && kill "$app_pid" 2>/dev/null && wait "$app_pid" 2>/dev/null
    [[ -n $launcher_pid ]] && kill "$launcher_pid" 2>/dev/null && wait "$launcher_pid" 2>/dev/null
    [[ -n $xvfb_pid ]] && kill "$xvfb_pid" 2>/dev/null && wait "$xvfb_pid" 2>/dev/null
    [[ -n $e2e_tmp ]] && rm -rf "$e2e_tmp"
    return 0
}

fail() {
    echo "FAIL: $*" >&2
    [[ -f $e2e_tmp/app.log ]] && { echo "--- program output:" >&2; cat "$e2e_tmp/app.log" >&2; }
    exit 1
}
step() { echo "== $*"; }

# A private X server on a free display, and private XDG folders and no bus.
e2e_init() {
    e2e_tmp=$(mktemp -d)
    trap e2e_cleanup EXIT
    Xvfb -displayfd 3 -nolisten tcp -screen 0 "${E2E_SCREEN:-1024x768x24}" 3>"$e2e_tmp/display" 2>"$e2e_tmp/xvfb.log" &
    xvfb_pid=$!
    for _ in $(seq 100); do [[ -s $e2e_tmp/display ]] && break; sleep 0.1; done
    [[ -s $e2e_tmp/display ]] || fail "Xvfb did not start: $(cat "$e2e_tmp/xvfb.log")"
    export DISPLAY=":$(head -n1 "$e2e_tmp/display")"
    mkdir -p "$e2e_tmp/data" "$e2e_tmp/config" "$e2e_tmp/cache" "$e2e_tmp/runtime"
    chmod 700 "$e2e_tmp/runtime"
    export XDG_DATA_HOME=$e2e_tmp/data XDG_CONFIG_HOME=$e2e_tmp/config XDG_CACHE_HOME=$e2e_tmp/cache
    export XDG_RUNTIME_DIR=$e2e_tmp/runtime
    export DBUS_SESSION_BUS_ADDRESS=unix:path=$e2e_tmp/no-bus
    export QT_QPA_PLATFORM=xcb
    unset GTK_THEME QT_QUICK_BACKEND
}

# The accessibility bus of the session bus that dbus-run-session gave the
# caller (e2e_init hides that bus: pass its address as $1). Screen readers
# and Qt's bridge meet there; stopped by e2e_cleanup.
start_atspi_bus() {
    export DBUS_SESSION_BUS_ADDRESS=${1:?the session bus address}
    /usr/libexec/at-spi-bus-launcher --launch-immediately >"$e2e_tmp/launcher.log" 2>&1 &
    launcher_pid=$!
    local addr=""
    for _ in $(seq 100); do
        addr=$(dbus-send --session --print-reply=literal --dest=org.a11y.Bus /org/a11y/bus \
            org.a11y.Bus.GetAddress 2>/dev/null || true)
        [[ $addr == *unix:* ]] && break
        sleep 0.1
    done
    [[ $addr == *unix:* ]] || fail "the accessibility bus did not start: $(cat "$e2e_tmp/launcher.log")"
    echo "accessibility bus: $addr"
}

# How long a wait for the program may last (the debug build on a busy machine).
e2e_wait_s=30

# Starts the program and waits until its window is mapped. Callers wait for
# the first frame by its pixels.
start_app() {
    "$app" >"$e2e_tmp/app.log" 2>&1 &
    app_pid=$!
    wid=$(timeout 30 xdotool search --sync --onlyvisible --name '^Tavlo$' | head -n1) ||
        fail "no window named Tavlo appeared"
    [[ -n $wid ]] || fail "no window named Tavlo appeared"
}

# Asks the program to quit (SIGTERM, which it turns into an orderly quit)
# and waits for it to end; returns its exit status.
quit_app() {
    kill -TERM "$app_pid"
    local rc=0
    timeout 20 tail --pid="$app_pid" -f /dev/null || fail "the program did not quit"
    wait "$app_pid" || rc=$?
    app_pid=""
    return $rc
}

# Window coordinates of keypad key <col> of <ncols> in <row> (1..7) for a
# 400x720 window: stack 192, divider 1, keypad H = 527 in rows of H/12, H/12
# and five of H/6, keys sharing a row's width equally.
key_xy() {
    awk -v row="$1" -v col="$2" -v n="$3" 'BEGIN {
        H = 527; top = 193
        for (r = 1; r < row; r++) top += (r <= 2 ? H / 12 : H / 6)
        h = (row <= 2 ? H / 12 : H / 6)
        printf "%d %d\n", (col - 0.5) * 400 / n, top + h / 2 }'
}

click_at() { xdotool mousemove --window "$wid" "$1" "$2" click 1; sleep "${3:-0.2}"; }

# The colour of window pixel <x> <y> as #RRGGBB (upper case), read from a new
# screenshot of the window; fails when none could be taken or read.
window_pixel() {
    local shot=$e2e_tmp/window.png hex
    rm -f "$shot"
    import -window "$wid" "$shot" 2>"$e2e_tmp/import.log" || return 1
    hex=$(convert "$shot" -format "%[hex:u.p{$1,$2}]" info: 2>>"$e2e_tmp/import.log") || return 1
    [[ $hex =~ ^[0-9A-Fa-f]{6} ]] || return 1
    hex=${hex:0:6}
    echo "#${hex^^}"
}

# Waits up to e2e_wait_s for window pixel <x> <y> to be <#RRGGBB>; fails,
# naming the colour last seen, when it never is or a screenshot fails.
expect_pixel() {  # <x> <y> <#RRGGBB> <what>
    local got deadline=$((SECONDS + e2e_wait_s))
    while true; do
        got=$(window_pixel "$1" "$2") ||
            fail "$4: no screenshot of the window: $(cat "$e2e_tmp/import.log")"
        [[ $got == "${3^^}" ]] && { echo "pixel ($1,$2): $got ($4)"; return 0; }
        ((SECONDS < deadline)) || fail "$4: pixel ($1,$2) is $got, expected $3"
        sleep 0.05
    done
}

# A new screenshot of the window in <file>; fails the test when none can be
# taken.
window_shot() {
    rm -f "$1"
    import -window "$wid" "$1" 2>"$e2e_tmp/import.log" ||
        fail "no screenshot of the window: $(cat "$e2e_tmp/import.log")"
}

# How many pixels of colour <#RRGGBB> the window has in the rectangle
# <width>x<height>+<x>+<y>; fails the test when they cannot be counted.
window_colour_count() {  # <geometry> <#RRGGBB>
    local shot=$e2e_tmp/count.png count
    window_shot "$shot"
    count=$(convert "$shot" -crop "$1" +repage -alpha off -fill black +opaque "$2" \
        -fill white -opaque "$2" -format '%[fx:round(mean*w*h)]' info:) ||
        fail "cannot count the pixels of $2 in $1"
    [[ $count =~ ^[0-9]+$ ]] || fail "cannot count the pixels of $2 in $1: '$count'"
    echo "$count"
}

# Waits until two screenshots of the window in a row are the same, pixel for
# pixel: whatever was animating has come to rest.
wait_for_still_window() {
    local deadline=$((SECONDS + e2e_wait_s)) diff
    window_shot "$e2e_tmp/still_a.png"
    while true; do
        window_shot "$e2e_tmp/still_b.png"
        diff=$(compare -metric AE "$e2e_tmp/still_a.png" "$e2e_tmp/still_b.png" null: 2>&1) || true
        [[ $diff == 0 ]] && return 0
        [[ $diff =~ ^[0-9.e+]+$ ]] || fail "cannot compare two screenshots of the window: $diff"
        ((SECONDS < deadline)) || fail "the window never came to rest"
        mv "$e2e_tmp/still_b.png" "$e2e_tmp/still_a.png"
    done
}

# The resident memory of the program in KiB.
app_rss_kib() { awk '/^VmRSS/ {print $2}' "/proc/$app_pid/status"; }

# Stack line <n> (1 = top .. 4 = bottom) is at y 48(n-1)..48n.
double_click_line() {
    xdotool mousemove --window "$wid" 300 $((48 * $1 - 24)) click --repeat 2 --delay 80 1
}

# Waits up to 5 s for the clipboard to hold exactly <text>.
expect_clipboard() {  # <text> <what>
    local got=""
    for _ in $(seq 50); do
        got=$(timeout 2 xclip -o -selection clipboard 2>/dev/null || true)
        [[ $got == "$1" ]] && { echo "clipboard: $got"; return 0; }
        sleep 0.1
    done
    fail "clipboard holds '$got', expected '$1' ($2)"
}
