#!/usr/bin/env bash
# Every committed hicolor PNG has the size its folder names, is square, keeps
# transparent corners, and every expected size is present (and no other).
# Usage: icon_sizes_test.sh <data/icons dir> <app id> "<icon sizes>"
set -euo pipefail
. "$(dirname "${BASH_SOURCE[0]}")/expected_files.sh"
icons=$1 id=$2 sizes=$3

found=$(cd "$icons/hicolor" && ls -d -- *x* | LC_ALL=C sort)
wanted=$(for s in $sizes; do echo "${s}x${s}"; done | LC_ALL=C sort)
check "size folders are exactly: $(echo $wanted)" [ "$found" = "$wanted" ]

for dir in $found; do
  png="$icons/hicolor/$dir/apps/$id.png"
  if [ ! -f "$png" ]; then
    check "$dir holds $id.png" false
    continue
  fi
  check "$dir/apps/$id.png is a PNG" [ "$(identify -format '%m' "$png")" = PNG ]
  check "$dir/apps/$id.png measures $dir" [ "$(identify -format '%wx%h' "$png")" = "$dir" ]
  check "$dir/apps/$id.png has transparent corners" \
    [ "$(convert "$png" -format '%[fx:p{0,0}.a]' info:)" = 0 ]
  others=$(find "$icons/hicolor/$dir" -type f ! -path "*/apps/$id.png")
  check "$dir holds nothing else" [ -z "$others" ]
done

finish
