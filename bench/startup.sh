#!/usr/bin/env bash
# Start-up of the real program against two floors, under Xvfb, in alternating
# runs: time from exec to the first frame and resident memory after 2 s idle.
# The floors are the smallest Qt Widgets window and the smallest Qt Quick
# window (started as Tavlo starts). Prints each run and the medians.
#
#   bench/startup.sh [BUILD_DIR] [RUNS]     (default build/bench, 10 runs)
#   BASELINE=/other/build/app/tavlo bench/startup.sh build/bench 11
#                                           (also another Tavlo, e.g. an older
#                                            commit's, in the same alternating runs)
#
# The first frame of Tavlo and of the Quick floor is the first frame Qt's
# software render loop reports (logging category qt.scenegraph.time.renderloop);
# the Widgets floor prints "first-frame" from its first paint.
set -euo pipefail
build=${1:-build/bench}
runs=${2:-10}
app="$build/app/tavlo"
floor="$build/bench/tavlo_startup_floor"
quick="$build/bench/tavlo_quick_floor"
baseline=${BASELINE:-}
for b in "$app" "$floor" "$quick" ${baseline:+"$baseline"}; do
  [ -x "$b" ] || { echo "startup.sh: $b is missing; build the bench preset first" >&2; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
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

: >"$tmp/app"; : >"$tmp/quick"; : >"$tmp/floor"; : >"$tmp/base"
for i in $(seq "$runs"); do
  if [ -n "$baseline" ]; then
    read -r bms brss < <(measure baseline "$baseline" "Frame rendered")
    echo "run $i: baseline ${bms} ms ${brss} KiB"
    echo "$bms $brss" >>"$tmp/base"
  fi
  read -r ams arss < <(measure tavlo "$app" "Frame rendered")
  read -r qms qrss < <(measure quick "$quick" "Frame rendered")
  read -r fms frss < <(measure floor "$floor" "first-frame")
  echo "run $i: tavlo ${ams} ms ${arss} KiB | quick ${qms} ms ${qrss} KiB | floor ${fms} ms ${frss} KiB"
  echo "$ams $arss" >>"$tmp/app"; echo "$qms $qrss" >>"$tmp/quick"; echo "$fms $frss" >>"$tmp/floor"
done
col() { cut -d' ' -f"$1" "$tmp/$2" | median; }
ratio() { awk -v a="$1" -v f="$2" 'BEGIN {printf "%.2f", a/f}'; }
mib() { awk -v k="$1" 'BEGIN {printf "%.1f", k/1024}'; }
app_ms=$(col 1 app); quick_ms=$(col 1 quick); floor_ms=$(col 1 floor)
echo "median first frame: tavlo ${app_ms} ms, quick floor ${quick_ms} ms, widgets floor ${floor_ms} ms;" \
  "tavlo/widgets $(ratio "$app_ms" "$floor_ms"), quick/widgets $(ratio "$quick_ms" "$floor_ms")"
echo "median resident after 2 s: tavlo $(mib "$(col 2 app)") MiB, quick floor $(mib "$(col 2 quick)") MiB," \
  "widgets floor $(mib "$(col 2 floor)") MiB"
if [ -n "$baseline" ]; then
  echo "median baseline: first frame $(col 1 base) ms, resident after 2 s $(mib "$(col 2 base)") MiB"
fi
