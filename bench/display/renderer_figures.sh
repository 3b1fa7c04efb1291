#!/bin/sh
# Prints the program's processor use while it draws the Gouraud scene at 35 frames/s in a 1920 x 1080
# full-screen window under Xvfb, with each of SDL's renderers, and with the one it chooses itself.
# Usage: bench/display/renderer_figures.sh [build folder]   (runs for about two minutes)
set -eu
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

export SDL_AUDIODRIVER=dummy
ticks=$(getconf CLK_TCK)
for renderer in software opengl chosen; do
  if [ "$renderer" = chosen ]; then unset SDL_RENDER_DRIVER; else export SDL_RENDER_DRIVER=$renderer; fi
  xvfb-run -a -s "-screen 0 1920x1080x24" "$build/bin/zelto" --fullscreen --no-setup --data "$build/bin" \
    >/dev/null 2>&1 &
  sleep 2
  pid=$(pgrep -n -x zelto)
  # The Gouraud scene runs from about 30 s to 40 s into the show.
  sleep 30
  a=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  sleep 6
  b=$(awk '{print $14 + $15}' "/proc/$pid/stat")
  echo "$renderer renderer, 1920 x 1080 full screen, Gouraud scene at 35 frames/s:" \
    "$(echo "scale=2; 100 * ($b - $a) / $ticks / 6" | bc)% of a core"
  kill -TERM "$pid"
  wait 2>/dev/null || true
done
