#!/bin/sh
# Draws the show's contact sheet: three frames from each of its eight scenes, spread evenly through
# each scene, captured by zelto-capture and laid out in one PNG, with the frame and scene under each.
# Usage: scripts/contact_sheet.sh [BUILD_FOLDER [OUTPUT.png]]   (defaults: build, docs/show.png)
set -eu

build=$(cd "${1:-build}" && pwd)
output=$(cd "$(dirname "${2:-docs/show.png}")" && pwd)/$(basename "${2:-docs/show.png}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM

cd "$build/bin"
./zelto-capture --no-video --log "$work/frames.log" >/dev/null 2>&1

# The frames at a sixth, a half and five sixths of each scene's run.
awk '!/^#/ { if (!($5 in first)) first[$5] = $1; last[$5] = $1 }
     END { for (s = 1; s <= 8; ++s) for (k = 1; k <= 5; k += 2)
             print int(first[s] + (last[s] - first[s]) * k / 6), s }' "$work/frames.log" >"$work/picks"

while read -r frame scene; do
  ./zelto-capture --png "$work/f$frame" --size 320x240 --frames "$frame" >/dev/null 2>&1
  mv "$work/f$frame/frame-$(printf %06d "$frame").png" "$work/$(printf %06d "$frame")-s$scene.png"
done <"$work/picks"

montage "$work"/0*.png -tile 6x4 -geometry +4+4 -background '#101018' -fill '#c0c0d0' \
  -label '%t' -pointsize 11 "$output"
echo "wrote $output"
