#!/usr/bin/env bash
# Soak test of the real window under Xvfb: EVENTS random keypad clicks and
# keyboard keys (default 20000) sent with xdotool in batches, bounded in time.
# Afterwards the program must still answer (7 ENTER 6 × copies "42"), its
# resident memory must not have grown by more than LIMIT_MIB (default 8) since
# the first 1,000 events, and it must quit cleanly. Prints the figures.
#
# Usage: soak.sh <tavlo binary> [EVENTS] [LIMIT_MIB] [SEED]
# SOAK_SECONDS (default 900) bounds the whole run; 100,000 events need about
# an hour here.
set -euo pipefail
app=${1:?usage: soak.sh <tavlo binary> [EVENTS] [LIMIT_MIB] [SEED]}
events=${2:-20000}
limit_mib=${3:-8}
RANDOM=${4:-20261215}
# shellcheck source=lib.sh
source "$(dirname "${BASH_SOURCE[0]}")/lib.sh"
e2e_init
deadline=$((SECONDS + ${SOAK_SECONDS:-900}))

keys=(0 1 2 3 4 5 6 7 8 9 period plus minus asterisk slash e E Return KP_Enter BackSpace
      Escape Delete KP_Add KP_Subtract KP_Multiply KP_Divide KP_Decimal space Tab a)
row_cols=(6 6 4 4 4 4 4)
# The centres of the 32 keypad keys, "x y" each, worked out once.
key_centres=()
for row in 1 2 3 4 5 6 7; do
    for ((col = 1; col <= row_cols[row - 1]; col++)); do
        key_centres+=("$(key_xy "$row" "$col" "${row_cols[row - 1]}")")
    done
done

# One batch of random events as one xdotool command line: mostly keys, some
# clicks on keypad keys (never a long press, so the sheet stays closed).
batch_args() {
    local n=$1 args=() centre
    for ((i = 0; i < n; i++)); do
        if ((RANDOM % 3 == 0)); then
            centre=${key_centres[RANDOM % ${#key_centres[@]}]}
            args+=(mousemove --window "$wid" ${centre% *} ${centre#* } click 1)
        else
            args+=(key --delay 2 "${keys[RANDOM % ${#keys[@]}]}")
        fi
    done
    printf '%s\n' "${args[@]}"
}

send_events() {  # <count>
    local left=$1 n
    while ((left > 0)); do
        ((SECONDS < deadline)) || fail "soak ran out of time"
        n=$((left < 250 ? left : 250))
        mapfile -t args < <(batch_args "$n")
        xdotool "${args[@]}" 2>/dev/null || fail "xdotool failed (program gone?)"
        kill -0 "$app_pid" 2>/dev/null || fail "the program died during the soak"
        left=$((left - n))
    done
}

step "start"
start_app
expect_pixel 1 194 "#1A1A1A" "dark window background: the first frame"
click_at 200 24
start_time=$SECONDS

send_events 1000
sleep 1
rss_first=$(app_rss_kib)
echo "resident after 1000 events: $((rss_first / 1024)) MiB"

send_events $((events - 1000))
sleep 2
rss_last=$(app_rss_kib)
echo "resident after $events events: $((rss_last / 1024)) MiB (${SECONDS}s, $((SECONDS - start_time))s of events)"

step "still responsive"
read -r x y < <(key_xy 7 1 4)      # AC
click_at "$x" "$y"
xdotool key 7 Return 6 asterisk
sleep 0.5
double_click_line 4
expect_clipboard 42 "7 ENTER 6 × after the soak"

growth_kib=$((rss_last - rss_first))
echo "growth: $((growth_kib / 1024)) MiB ($growth_kib KiB), limit $limit_mib MiB"
((growth_kib <= limit_mib * 1024)) || fail "resident memory grew by $((growth_kib / 1024)) MiB"

step "quit"
quit_app || fail "the program did not quit cleanly (exit status $?)"
echo "soak: passed"
