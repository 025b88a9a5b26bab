#!/usr/bin/env bash
# Renders the PNG sizes of the launcher icon from its SVG. The PNGs are kept in
# the repository, so only whoever changes the SVG needs rsvg-convert
# (Debian package librsvg2-bin) and runs this again.
source "$(dirname "$0")/../../scripts/strict-mode.sh"
cd "$(dirname "$0")"
id=io.github.kvt23.Kvt23
for size in 16 32 48 64 128 256; do
  mkdir -p "${size}x${size}"
  rsvg-convert -w "$size" -h "$size" "$id.svg" -o "${size}x${size}/$id.png"
done
