#!/usr/bin/env bash
# Instructions per key press: Tavlo and the two echo windows of
# bench/keylatency.sh, each under callgrind (every thread counted, the
# start-up not), pressed through the same probe. Unlike CPU time the count
# does not move with the machine, so it shows small changes.
#
#   bench/keyinstructions.sh [BUILD_DIR] [PRESSES]   (default build/bench, 60)
set -euo pipefail
build=${1:-build/bench}
presses=${2:-60}
probe="$build/bench/tavlo_keylatency"
for b in "$build/app/tavlo" "$build/bench/tavlo_keylatency_floor" "$build/bench/tavlo_quick_floor" "$probe"; do
  [ -x "$b" ] || { echo "keyinstructions.sh: $b is missing; build the bench preset first" >&2; exit 1; }
done
command -v callgrind_control >/dev/null || { echo "keyinstructions.sh: valgrind is missing (scripts/install-deps)" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
export XDG_CONFIG_HOME=$tmp/config DBUS_SESSION_BUS_ADDRESS=unix:path=$tmp/no-bus QT_QPA_PLATFORM=xcb

# one BINARY TITLE -> "<millions of instructions per press>"
one() {
  valgrind --tool=callgrind --instr-atstart=no --callgrind-out-file="$tmp/cg.%p" "$1" >/dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 300); do xdotool search --name "^$2\$" >/dev/null 2>&1 && break; sleep 0.2; done
  sleep 2  # whatever the first frames still draw
  callgrind_control -i on "$pid" >/dev/null 2>&1
  "$probe" "$2" "$presses" >/dev/null
  callgrind_control -d "$pid" >/dev/null 2>&1
  for _ in $(seq 100); do grep -qs '^totals:' "$tmp/cg.$pid".* && break; sleep 0.1; done
  kill "$pid"; wait "$pid" 2>/dev/null || true
  grep -h '^totals:' "$tmp/cg.$pid".* | awk -v n="$presses" '{s += $2} END {printf "%.3f\n", s / n / 1e6}'
}

echo "tavlo $(one "$build/app/tavlo" Tavlo) M instructions/press"
echo "quick $(one "$build/bench/tavlo_quick_floor" "Quick echo") M instructions/press"
echo "floor $(one "$build/bench/tavlo_keylatency_floor" Echo) M instructions/press"
