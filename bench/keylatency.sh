#!/usr/bin/env bash
# Key to pixel: Tavlo against two floors (a Qt Widgets window and a Qt Quick
# window, each echoing every key into a line of text), under Xvfb, in
# alternating runs. Each run presses 1 Return 2 3 + in
# turn (+ from the keypad; every one of them changes the display) through
# XTest, times the first damage each press draws, and reads the CPU the
# program spent per press. Prints each run and the medians.
#
#   bench/keylatency.sh [BUILD_DIR] [RUNS] [PRESSES]   (default build/bench, 3, 60)
set -euo pipefail
build=${1:-build/bench}
runs=${2:-3}
presses=${3:-60}
app="$build/app/tavlo"
floor="$build/bench/tavlo_keylatency_floor"
quick="$build/bench/tavlo_quick_floor"
probe="$build/bench/tavlo_keylatency"
for b in "$app" "$floor" "$quick" "$probe"; do
  [ -x "$b" ] || { echo "keylatency.sh: $b is missing; build the bench preset first" >&2; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
export XDG_CONFIG_HOME=$tmp/config DBUS_SESSION_BUS_ADDRESS=unix:path=$tmp/no-bus QT_QPA_PLATFORM=xcb

# one NAME BINARY TITLE -> the probe's summary line for one run
one() {
  "$2" >/dev/null 2>&1 &
  local pid=$! line
  line=$("$probe" "$3" "$presses" | tail -n1)
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$line"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

: >"$tmp/app"; : >"$tmp/quick"; : >"$tmp/floor"
for i in $(seq "$runs"); do
  a=$(one tavlo "$app" Tavlo)
  q=$(one quick "$quick" "Quick echo")
  f=$(one floor "$floor" Echo)
  echo "run $i: tavlo ${a#summary } | quick ${q#summary } | floor ${f#summary }   (median p90 max ms, cpu ms/press, missed)"
  echo "${a#summary }" >>"$tmp/app"; echo "${q#summary }" >>"$tmp/quick"; echo "${f#summary }" >>"$tmp/floor"
done
col() { cut -d' ' -f"$1" "$2" | median; }
for name in app quick floor; do
  echo "median of runs: ${name/app/tavlo} $(col 1 "$tmp/$name") ms (p90 $(col 2 "$tmp/$name"), max $(col 3 "$tmp/$name")), cpu $(col 4 "$tmp/$name") ms/press"
done
ratio() { awk -v a="$(col 1 "$tmp/$1")" -v f="$(col 1 "$tmp/floor")" 'BEGIN {printf "%.2f", a/f}'; }
echo "ratio of medians to the Widgets floor: tavlo $(ratio app), quick $(ratio quick)"
