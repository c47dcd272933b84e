#!/usr/bin/env bash
# Renders the hicolor PNG icons from the scalable icon. A maintainer's tool,
# run after editing the SVG; the PNGs it writes are committed, so building and
# packaging never need it. Needs rsvg-convert (Debian: librsvg2-bin).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
id=org.tavlo.Tavlo
for size in 16 24 32 48 64 128 256; do
  mkdir -p "hicolor/${size}x${size}/apps"
  rsvg-convert -w "$size" -h "$size" "$id.svg" -o "hicolor/${size}x${size}/apps/$id.png"
done
