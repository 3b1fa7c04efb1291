#!/bin/sh
# Prints the program's processor use, and the X server's, while it draws the Gouraud scene at 35 frames/s
# in a 1920 x 1080 full-screen window under Xvfb, with each of SDL's renderers (opengl drawing through
# Mesa's software rasterizer, llvmpipe, as Xvfb has no graphics processor), and with the one it chooses.
# Usage: bench/display/renderer_figures.sh [build folder]   (runs for about two minutes)
set -eu
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
cd "$work"

export SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$1/stat"; }
percent() { echo "scale=1; 100 * ($2 - $1) / $ticks / $3" | bc; }
# The Gouraud scene runs from 30.7 s to 38.4 s into the show.
from=32
seconds=5
for renderer in software opengl chosen; do
  if [ "$renderer" = chosen ]; then unset SDL_RENDER_DRIVER; else export SDL_RENDER_DRIVER=$renderer; fi
  # An X server of its own, so that only this run's processes are measured.
  : > display
  Xvfb -displayfd 3 -screen 0 1920x1080x24 -nolisten tcp 3> display 2> xvfb.log &
  xvfb=$!
  while [ ! -s display ]; do sleep 0.1; done
  DISPLAY=:$(cat display) "$build/bin/zelto" --fullscreen --no-setup --data "$build/bin" >/dev/null 2>&1 &
  pid=$!
  sleep "$from"
  a=$(cpu "$pid")
  x=$(cpu "$xvfb")
  sleep "$seconds"
  b=$(cpu "$pid")
  y=$(cpu "$xvfb")
  drawing="SDL alone"
  if grep -q -e swrast_dri -e libgallium "/proc/$pid/maps"; then drawing="llvmpipe"; fi
  echo "$renderer renderer ($drawing), 1920 x 1080 full screen, Gouraud scene at 35 frames/s:" \
    "zelto $(percent "$a" "$b" "$seconds")% of a core, Xvfb $(percent "$x" "$y" "$seconds")%"
  kill -TERM "$pid"
  wait "$pid" 2>/dev/null || true
  kill "$xvfb"
  wait "$xvfb" 2>/dev/null || true
  xvfb=""
done
