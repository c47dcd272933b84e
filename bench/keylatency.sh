#!/usr/bin/env bash
# Key to pixel: Tavlo against the floor (a Qt Widgets window that echoes each
# key), under Xvfb, in alternating runs. Each run presses 1 Return 2 3 + in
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
probe="$build/bench/tavlo_keylatency"
for b in "$app" "$floor" "$probe"; do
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

: >"$tmp/app"; : >"$tmp/floor"
for i in $(seq "$runs"); do
  a=$(one tavlo "$app" Tavlo)
  f=$(one floor "$floor" Echo)
  echo "run $i: tavlo ${a#summary } | floor ${f#summary }   (median p90 max ms, cpu ms/press, missed)"
  echo "${a#summary }" >>"$tmp/app"; echo "${f#summary }" >>"$tmp/floor"
done
col() { cut -d' ' -f"$1" "$2" | median; }
echo "median of runs: tavlo $(col 1 "$tmp/app") ms (p90 $(col 2 "$tmp/app"), max $(col 3 "$tmp/app")), cpu $(col 4 "$tmp/app") ms/press"
echo "median of runs: floor $(col 1 "$tmp/floor") ms (p90 $(col 2 "$tmp/floor"), max $(col 3 "$tmp/floor")), cpu $(col 4 "$tmp/floor") ms/press"
echo "ratio of medians: $(awk -v a="$(col 1 "$tmp/app")" -v f="$(col 1 "$tmp/floor")" 'BEGIN {printf "%.2f", a/f}')"
