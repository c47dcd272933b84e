#!/usr/bin/env bash
# Where Tavlo's resident memory goes, against the smallest Qt Quick window of
# bench/startup.sh (started as Tavlo starts):
#   1. resident KiB per mapping (each library, the executable, the fonts, the
#      heap, anonymous memory) after 2 s idle, medians of alternating runs,
#      the rows that differ by 16 KiB or more;
#   2. with HEAP=1, the live heap by function (valgrind's massif, one snapshot
#      of each window once it has drawn): bytes allocated below each function,
#      the functions where Tavlo holds most more than the floor.
#
#   bench/memory.sh [BUILD_DIR] [RUNS]      (default build/bench, 5 runs)
#   HEAP=1 bench/memory.sh build/bench 3    (adds the heap table; about a minute)
set -euo pipefail
build=${1:-build/bench}
runs=${2:-5}
app="$build/app/tavlo"
quick="$build/bench/tavlo_quick_floor"
for b in "$app" "$quick"; do
  [ -x "$b" ] || { echo "memory.sh: $b is missing; build the bench preset first" >&2; exit 1; }
done

source "$(dirname "${BASH_SOURCE[0]}")/xvfb.sh"
export XDG_CONFIG_HOME=$tmp/config DBUS_SESSION_BUS_ADDRESS=unix:path=$tmp/no-bus QT_QPA_PLATFORM=xcb

# mappings BINARY OUT: "<KiB> <mapping>" lines of one run after 2 s
mappings() {
  "$1" >/dev/null 2>&1 &
  local pid=$!
  sleep 2
  awk '/^[0-9a-f]+-[0-9a-f]+ / {name = (NF >= 6) ? $6 : "[anonymous]"}
       /^Rss:/ {kib[name] += $2}
       END {for (n in kib) print kib[n], n}' "/proc/$pid/smaps" >"$2"
  kill "$pid"; wait "$pid" 2>/dev/null || true
}

for i in $(seq "$runs"); do
  mappings "$app" "$tmp/app.$i"
  mappings "$quick" "$tmp/quick.$i"
done
echo "resident KiB per mapping, medians of $runs runs (tavlo - quick floor, tavlo, quick floor):"
python3 - "$tmp" "$runs" <<'EOF'
import collections, statistics, sys
tmp, runs = sys.argv[1], int(sys.argv[2])
def medians(kind):
    seen = collections.defaultdict(list)
    totals = []
    for i in range(1, runs + 1):
        rows = [line.split(' ', 1) for line in open(f'{tmp}/{kind}.{i}').read().splitlines()]
        for kib, name in rows:
            seen[name].append(int(kib))
        totals.append(sum(int(kib) for kib, _ in rows))
    return {n: statistics.median(v + [0] * (runs - len(v))) for n, v in seen.items()}, statistics.median(totals)
app, app_total = medians('app')
quick, quick_total = medians('quick')
rows = sorted(((app.get(n, 0) - quick.get(n, 0), app.get(n, 0), quick.get(n, 0), n) for n in set(app) | set(quick)),
              reverse=True)
for row in rows:
    if abs(row[0]) >= 16:
        print('%8.0f %8.0f %8.0f  %s' % row)
print('%8.0f %8.0f %8.0f  all' % (app_total - quick_total, app_total, quick_total))
EOF

[[ ${HEAP:-0} == 1 ]] || exit 0
command -v vgdb >/dev/null || { echo "memory.sh: valgrind is missing (scripts/install-deps)" >&2; exit 1; }

# snapshot BINARY TITLE OUT: massif's detailed snapshot once the window is up
snapshot() {
  valgrind --tool=massif --vgdb=yes --threshold=0 --depth=40 --massif-out-file="$tmp/massif.%p" "$1" \
    >/dev/null 2>&1 &
  local pid=$!
  for _ in $(seq 300); do xdotool search --name "^$2\$" >/dev/null 2>&1 && break; sleep 0.2; done
  sleep 3  # the first frames
  vgdb --pid="$pid" detailed_snapshot "$3" >/dev/null
  kill "$pid"; wait "$pid" 2>/dev/null || true
}
snapshot "$app" Tavlo "$tmp/heap.app"
snapshot "$quick" "Quick echo" "$tmp/heap.quick"
echo
echo "live heap bytes below each function (tavlo - quick floor, tavlo, quick floor), the 40 largest differences:"
python3 - "$tmp/heap.app" "$tmp/heap.quick" <<'EOF'
import collections, re, sys
node = re.compile(r'^( *)n(\d+): (\d+) (?:0x[0-9A-F]+: )?(.*?)(?: \(in .*\)| \(\S+:\d+\))?$')
def below(path):
    # Bytes of every allocation path (allocator first, main last), once per
    # function on it; unresolved frames are left out.
    lines = open(path).read().splitlines()
    start = max(i for i, line in enumerate(lines) if line.startswith('heap_tree=detailed')) + 1
    total, stack, bytes_below = 0, [], collections.Counter()
    for line in lines[start:]:
        m = node.match(line)
        if not m:
            break
        depth, children, size, name = len(m.group(1)), int(m.group(2)), int(m.group(3)), m.group(4)
        stack[depth:] = [name]
        if depth == 0:
            total = size
        elif children == 0:
            for function in set(stack[1:]) - {'???'}:
                bytes_below[function] += size
    return total, bytes_below
app_total, app = below(sys.argv[1])
quick_total, quick = below(sys.argv[2])
print('%9d %9d %9d  all' % (app_total - quick_total, app_total, quick_total))
for name in sorted(set(app) | set(quick), key=lambda n: -abs(app[n] - quick[n]))[:40]:
    print('%9d %9d %9d  %s' % (app[name] - quick[name], app[name], quick[name], name[:140]))
EOF
