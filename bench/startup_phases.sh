#!/usr/bin/env bash
# Where Tavlo's start-up goes: runs the program RUNS times under Xvfb with
# TAVLO_STARTUP_TRACE set and prints the median of each phase, from exec to
# the first frame (exec -> main is the dynamic linker and static set-up).
#
#   bench/startup_phases.sh [BUILD_DIR] [RUNS]     (default build/bench, 15 runs)
set -euo pipefail
build=${1:-build/bench}
runs=${2:-15}
app="$build/app/tavlo"
[ -x "$app" ] || { echo "startup_phases.sh: $app is missing; build the bench preset first" >&2; exit 1; }

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
export TAVLO_STARTUP_TRACE=1

# one run -> "exec MS" and then one "NAME MS" line per mark, MS since the epoch
one() {
  local fifo="$tmp/err" pid line
  rm -f "$fifo"; mkfifo "$fifo"
  echo "exec $(($(date +%s%N) / 1000))e-3"
  "$app" 2>"$fifo" >/dev/null &
  pid=$!
  while IFS= read -r line; do
    [[ $line == startup-trace\ * ]] || continue
    echo "${line#startup-trace }"
    [[ $line == *" first-frame "* ]] && break
  done <"$fifo"
  kill "$pid"; wait "$pid" 2>/dev/null || true
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

# "FROM -> TO MS" for every phase of every run, then "total MS" per run
for _ in $(seq "$runs"); do one; echo; done | awk '
  NF == 0 { if (start != "") printf "total %.3f\n", prev - start; prev_name = ""; start = ""; next }
  { t = $2 + 0; if (prev_name != "") printf "%s->%s %.3f\n", prev_name, $1, t - prev
    if ($1 == "exec") start = t
    prev = t; prev_name = $1 }' >"$tmp/phases"

for phase in $(awk '{print $1}' "$tmp/phases" | awk '!seen[$0]++'); do
  printf '%-26s %6.1f ms\n' "$phase" "$(awk -v p="$phase" '$1 == p {print $2}' "$tmp/phases" | median)"
done
echo "(medians of $runs runs; total is exec -> first-frame)"
