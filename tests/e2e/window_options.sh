#!/bin/sh
# The window options in a real window under Xvfb (1024 x 768, no window manager): --window gives
# the window's size; --fullscreen covers the display, and with --integer-scale the picture is
# 960 x 720 (three times its 4:3 shape) in the middle, with black around it. --remember-window keeps
# a size for the next starts, and a size on the command line still wins over it.
# Usage: window_options.sh PROGRAM DATA_FOLDER
set -eu
program=$1
data=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

cat > inside.sh <<'INSIDE'
geometry() { xwininfo -name Vimmelkoor | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
  /Width/ {w=$2} /Height/ {h=$2} END {print x "," y " " w "x" h}'; }
for how in "--window 640x480" "--fullscreen --integer-scale" "--remember-window --window 800x600" "" \
  "--window 720x540"; do
  # shellcheck disable=SC2086
  XDG_CONFIG_HOME=$PWD/config SDL_AUDIODRIVER=dummy "$1" $how --no-setup --data "$2" > /dev/null 2>&1 &
  pid=$!
  sleep 4
  geometry >> geometry.txt
  if [ "$how" = "--fullscreen --integer-scale" ]; then import -window root shot.png; fi
  kill -TERM $pid
  wait $pid || true
done
INSIDE
timeout 120 xvfb-run -a -s "-screen 0 1024x768x24" sh inside.sh "$program" "$data"

fail() { echo "FAIL: $*"; exit 1; }
[ "$(sed -n 1p geometry.txt | cut -d' ' -f2)" = 640x480 ] || fail "--window 640x480: $(sed -n 1p geometry.txt)"
[ "$(sed -n 2p geometry.txt)" = "0,0 1024x768" ] || fail "--fullscreen: $(sed -n 2p geometry.txt)"
[ "$(sed -n 3p geometry.txt | cut -d' ' -f2)" = 800x600 ] || fail "--remember-window: $(sed -n 3p geometry.txt)"
[ "$(sed -n 4p geometry.txt | cut -d' ' -f2)" = 800x600 ] || fail "remembered: $(sed -n 4p geometry.txt)"
[ "$(sed -n 5p geometry.txt | cut -d' ' -f2)" = 720x540 ] || fail "the command line: $(sed -n 5p geometry.txt)"
grep -qx "window = 800x600" config/zelto/sound.conf || fail "not in the settings file: $(cat config/zelto/sound.conf)"
# Mean brightness of a region of the screenshot, 0..1.
mean() { convert shot.png -crop "$1" +repage -colorspace Gray -format "%[fx:mean]" info:; }
[ "$(mean 32x768+0+0)" = 0 ] || fail "the left bar is not black"
[ "$(mean 32x768+992+0)" = 0 ] || fail "the right bar is not black"
[ "$(mean 1024x24+0+0)" = 0 ] || fail "the top bar is not black"
[ "$(echo "$(mean 960x720+32+24) > 0.05" | bc)" = 1 ] || fail "no picture in the middle"
[ "$(echo "$(mean 4x720+32+24) > 0" | bc)" = 1 ] || fail "the picture does not start at column 32"
echo "ok: $(tr '\n' ' ' < geometry.txt)"
