#!/bin/sh
# Prints the program's figures: start-up time to the first picture, processor use of one core
# while a picture is held and while 3D frames are shown, and peak resident memory.
# Usage: bench/display/show_figures.sh [build folder]   (runs for about 40 s under Xvfb)
set -eu
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/bin/zelto.dat" "$build/bin/zeltomod.s3m" "$work/"
cd "$work"

export SDL_AUDIODRIVER=dummy
xvfb-run -a "$build/bin/startup_probe" 2>&1 | grep start-up

xvfb-run -a "$build/bin/zelto" >/dev/null 2>&1 &
sleep 1
pid=$(pgrep -n -x zelto)
ticks=$(getconf CLK_TCK)
cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }
measure() {  # label, from second, to second (since start)
  sleep "$(echo "$2 - $elapsed" | bc)"
  a=$(cpu)
  sleep "$(echo "$3 - $2" | bc)"
  b=$(cpu)
  elapsed=$3
  echo "$1: $(echo "scale=2; 100 * ($b - $a) / $ticks / ($3 - $2)" | bc)% of a core"
}
elapsed=1
measure "processor use holding the first picture" 2 8
measure "processor use drawing the Gouraud scene at 35 frames/s" 32 38
echo "peak resident memory: $(awk '/VmHWM/ {print $2 / 1024 " MB"}' "/proc/$pid/status")"
kill -TERM "$pid"
wait 2>/dev/null || true
