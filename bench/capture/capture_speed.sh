#!/bin/sh
# Prints how fast zelto-capture records the whole show at its defaults (35 frames/s, 1440 x 1080,
# 44100 Hz), as a multiple of real time: making the frames and the sound alone (--no-video), writing
# PNG frames and a WAV file, and encoding an MP4 file with ffmpeg. Processor time counts ffmpeg too.
# Usage: bench/capture/capture_speed.sh [build folder]   (about two minutes on two cores)
set -eu
build=$(cd "${1:-build}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$build/bin/zelto.dat" "$build/bin/zeltomod.s3m" "$work/"
cd "$work"

# The show's length: its frames as the frame log counts them.
"$build/bin/zelto-capture" --no-video --log frames.log >/dev/null 2>&1
frames=$(grep -vc '^#' frames.log)
show=$(echo "scale=3; $frames / 35" | bc)
echo "the show: $frames frames, $show s"

measure() {  # label, arguments...
  label=$1
  shift
  /usr/bin/time -f "%e %U %S" -o times "$build/bin/zelto-capture" "$@" >/dev/null 2>&1
  read -r wall user system <times
  cpu=$(echo "$user + $system" | bc)
  printf '%s: %s s (%sx real time); processor %s s (%sx real time)\n' "$label" "$wall" \
    "$(echo "scale=1; $show / $wall" | bc)" "$cpu" "$(echo "scale=1; $show / $cpu" | bc)"
}
measure "frames and sound alone, not encoded" --no-video
measure "PNG frames and WAV" --png frames
du -sh frames | awk '{print "  PNG frames and WAV: " $1}'
rm -rf frames
measure "MP4 (H.264, AAC) through ffmpeg" -o show.mp4
du -sh show.mp4 | awk '{print "  MP4: " $1}'
