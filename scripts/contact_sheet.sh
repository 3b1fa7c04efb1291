#!/bin/sh
# Draws the contact sheets shown in the README, from a build: the show (three frames of each of its
# eight scenes, spread evenly through each scene, captured by zelto-capture), the data file (every
# picture, texture, sprite and palette as zelto-paint draws them) and the five models (model_views).
# Usage: scripts/contact_sheet.sh [BUILD_FOLDER [OUTPUT_FOLDER]]   (defaults: build, docs)
set -eu

build=$(cd "${1:-build}" && pwd)
mkdir -p "${2:-docs}"
docs=$(cd "${2:-docs}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT INT TERM
cd "$build/bin"

# The show: the frames at a sixth, a half and five sixths of each scene's run.
./zelto-capture --no-video --log "$work/frames.log" >/dev/null 2>&1
awk '!/^#/ { if (!($5 in first)) first[$5] = $1; last[$5] = $1 }
     END { for (s = 1; s <= 8; ++s) for (k = 1; k <= 5; k += 2)
             print int(first[s] + (last[s] - first[s]) * k / 6), s, $2 }' "$work/frames.log" >"$work/picks"
mkdir "$work/show"
while read -r frame scene _; do
  ./zelto-capture --png "$work/f$frame" --size 320x240 --frames "$frame" >/dev/null 2>&1
  time=$(awk -v f="$frame" '$1 == f { printf "%.1f", $2 }' "$work/frames.log")
  mv "$work/f$frame/frame-$(printf %06d "$frame").png" \
    "$work/show/$(printf %06d "$frame") scene $scene, ${time} s.png"
done <"$work/picks"
montage -label '%t' "$work/show"/*.png -tile 6x4 -geometry +4+4 -background '#101018' -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -fill '#c8c8d8' \
  -pointsize 12 -depth 8 "$docs/show.png"

# The data file: each chunk in its own palette, then the scenes' previews.
./zelto-paint "$work/zelto.dat" --sheet "$work/sheet"
montage -label '%t' "$work/sheet"/[0-9]*.png "$work/sheet"/backdrop-with-badge.png "$work/sheet"/preview-*.png \
  -tile 6x -geometry '320x200>+4+4' -background '#101018' -font /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf -fill '#c8c8d8' -pointsize 12 -depth 8 "$docs/data.png"

# The models, each from three angles, flat-shaded above and Gouraud-shaded below.
mkdir "$work/models"
./model_views "$work/models" >/dev/null
montage "$work/models"/model_[abcde].png -tile 1x -geometry '960x400+0+2' -background '#101018' -depth 8 "$docs/models.png"
echo "wrote $docs/show.png, $docs/data.png and $docs/models.png"
