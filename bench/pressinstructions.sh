#!/usr/bin/env bash
# Instructions per press inside the core: Calculator::press (the command, the
# memory words and the tape's line) under callgrind, over a working session.
#
#   bench/pressinstructions.sh [BUILD_DIR] [ROUNDS]   (default build/bench, 2000)
set -euo pipefail
build=${1:-build/bench}
rounds=${2:-2000}
bin="$build/bench/tavlo_bench_presses"
[ -x "$bin" ] || { echo "pressinstructions.sh: $bin is missing; build the bench preset first" >&2; exit 1; }
command -v valgrind >/dev/null || { echo "pressinstructions.sh: valgrind is missing (scripts/install-deps)" >&2; exit 1; }
tmp=$(mktemp -d); trap 'rm -rf "$tmp"' EXIT
presses=$("$bin" "$rounds" | awk '{print $1}')
valgrind --tool=callgrind --toggle-collect='tavlo::Calculator::press(*' \
  --callgrind-out-file="$tmp/cg" "$bin" "$rounds" >/dev/null 2>&1
total=$(grep '^totals:' "$tmp/cg" | awk '{print $2}')
awk -v t="$total" -v n="$presses" 'BEGIN {printf "%.0f instructions/press (%d presses)\n", t / n, n}'
