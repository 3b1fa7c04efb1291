#!/bin/sh
# Plays the whole show with the fast module in a real window under Xvfb, takes screenshots
# while the 3D scenes run, and checks that the window is not black and the show signs off.
# Usage: window_shows_scenes.sh PROGRAM DATA_FOLDER
set -eu
program=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$data/zelto.dat" "$work/zelto.dat"
cp "$data/zeltomod-fast.s3m" "$work/zeltomod.s3m"
cd "$work"

cat > inside.sh <<'INSIDE'
SDL_AUDIODRIVER=dummy "$1" > out.txt 2> err.txt &
pid=$!
# With the fast module a position lasts about 0.63 s: the backdrop scene runs from 8.2 s to 10.7 s.
for t in 3 4 5 6 7 8 9; do sleep 1; import -window root "shot$t.png" 2>/dev/null || true; done
wait $pid
echo $? > status.txt
INSIDE
timeout 60 xvfb-run -a -s "-screen 0 1024x768x24" sh inside.sh "$program"

fail() { echo "FAIL: $*"; exit 1; }
[ "$(cat status.txt)" = 0 ] || fail "status $(cat status.txt): $(cat err.txt)"
[ "$(cat out.txt)" = "Haldorn - Vimmelkoor..." ] || fail "sign-off: $(cat out.txt)"
[ ! -s err.txt ] || fail "standard error: $(cat err.txt)"
lit=0
for shot in shot*.png; do
  # Mean brightness of the screenshot, 0..1; the backdrop scene fills the window.
  mean=$(convert "$shot" -colorspace Gray -format "%[fx:mean]" info:)
  echo "$shot: mean brightness $mean"
  if [ "$(echo "$mean > 0.02" | bc)" = 1 ]; then lit=$((lit + 1)); fi
done
[ "$lit" -ge 2 ] || fail "the window stayed black in the 3D scenes"
echo "ok: $lit of the screenshots show a picture"
