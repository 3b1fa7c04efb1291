#!/bin/sh
# Prints the program's figures: start-up time to the first picture, processor use of one core
# while a picture is held and while 3D frames are shown, and peak resident memory.
# Usage: bench/display/show_figures.sh [build folder]   (runs for about 40 s under Xvfb)
set -eu
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
cp "$build/bin/zelto.dat" "$build/bin/zeltomod.s3m" "$work/"
cd "$work"

export SDL_AUDIODRIVER=dummy
xvfb-run -a "$build/bin/startup_probe" 2>&1 | grep start-up

# An X server of its own, and the program measured by its own process id, not by its name.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> display 2> xvfb.log &
xvfb=$!
while [ ! -s display ]; do sleep 0.1; done
DISPLAY=:$(cat display) "$build/bin/zelto" >/dev/null 2>&1 &
pid=$!
sleep 1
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
wait "$pid" 2>/dev/null || true
