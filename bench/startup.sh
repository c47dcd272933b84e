#!/usr/bin/env bash
# Start-up of the real program against the floor (the smallest Qt Widgets
# window), under Xvfb, in alternating runs: time from exec to the first frame
# and resident memory after 2 s idle. Prints each run and the medians.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]     (default build/bench, 10 runs)
#
# The first frame of Tavlo is the first frame Qt's software render loop
# reports (logging category qt.scenegraph.time.renderloop); the floor prints
# "first-frame" from its first paint.
set -euo pipefail
build=${1:-build/bench}
runs=${2:-10}
app="$build/app/tavlo"
floor="$build/bench/tavlo_startup_floor"
for b in "$app" "$floor"; do
  [ -x "$b" ] || { echo "startup.sh: $b is missing; build the bench preset first" >&2; exit 1; }
done

display=:$((90 + RANDOM % 400))
Xvfb "$display" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
tmp=$(mktemp -d)
trap 'kill $xvfb 2>/dev/null; rm -rf "$tmp"' EXIT
for _ in $(seq 50); do DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1 && break; sleep 0.1; done

export DISPLAY=$display XDG_DATA_HOME=$tmp/data XDG_RUNTIME_DIR=$tmp/run
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
export QT_LOGGING_RULES="qt.scenegraph.time.renderloop=true"

# measure NAME BINARY PATTERN -> "ms kib"
measure() {
  local bin=$2 pattern=$3 fifo="$tmp/err" start end pid line rss
  rm -f "$fifo"; mkfifo "$fifo"
  start=$(date +%s%N)
  "$bin" 2>"$fifo" >/dev/null &
  pid=$!
  end=""
  while IFS= read -r line; do
    if [[ -z $end && ${line,,} == *${pattern,,}* ]]; then end=$(date +%s%N); break; fi
  done <"$fifo"
  cat "$fifo" >/dev/null &
  sleep 2
  rss=$(awk '/^VmRSS/ {print $2}' "/proc/$pid/status")
  kill "$pid"; wait "$pid" 2>/dev/null || true
  echo "$(( (end - start) / 1000000 )) $rss"
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

: >"$tmp/app" ; : >"$tmp/floor"
for i in $(seq "$runs"); do
  read -r ams arss < <(measure tavlo "$app" "Frame rendered")
  read -r fms frss < <(measure floor "$floor" "first-frame")
  echo "run $i: tavlo ${ams} ms ${arss} KiB | floor ${fms} ms ${frss} KiB"
  echo "$ams $arss" >>"$tmp/app"; echo "$fms $frss" >>"$tmp/floor"
done
app_ms=$(cut -d' ' -f1 "$tmp/app" | median); app_kib=$(cut -d' ' -f2 "$tmp/app" | median)
floor_ms=$(cut -d' ' -f1 "$tmp/floor" | median); floor_kib=$(cut -d' ' -f2 "$tmp/floor" | median)
echo "median first frame: tavlo ${app_ms} ms, floor ${floor_ms} ms, ratio $(awk -v a="$app_ms" -v f="$floor_ms" 'BEGIN {printf "%.2f", a/f}')"
echo "median resident after 2 s: tavlo $((app_kib / 1024)) MiB, floor $((floor_kib / 1024)) MiB"
