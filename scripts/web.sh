#!/bin/sh
# Builds the show for web browsers into build-web/: the page, its two programs (WebAssembly), the
# two data files, the icon and a frame for link previews, as static files that any web server serves:
#   python3 -m http.server --directory build-web   (then open http://localhost:8000/)
# The data files, the icon and the preview come from the desktop build's tools (build/), the
# libraries from Debian's sources (scripts/web_libraries.sh), the rest from Debian's Emscripten.
# ZELTO_WEB_DIR, ZELTO_WEB_WORK (the work folder, build-web-work) and ZELTO_BUILD_DIR name other
# folders.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
site=${ZELTO_WEB_DIR:-$root/build-web}
work=${ZELTO_WEB_WORK:-$root/build-web-work}
build=${ZELTO_BUILD_DIR:-$root/build}
jobs=$(nproc)
"$root/scripts/install-deps.sh" play web
# Debian's Emscripten runs its JavaScript optimiser under node, which must find Debian's acorn.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# The data files and the icon, made by the desktop build's tools, and its capture tool.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs" --target zelto_data zelto_module zelto_icons zelto-capture

prefix="$work/prefix"
"$root/scripts/web_libraries.sh" "$work/libraries" "$prefix"
PKG_CONFIG_PATH= PKG_CONFIG_LIBDIR="$prefix/lib/pkgconfig" emcmake cmake -S "$root" -B "$work/cmake" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_FIND_ROOT_PATH="$prefix" >/dev/null
cmake --build "$work/cmake" -j"$jobs"

rm -rf "$site"
mkdir -p "$site"
# The programs and the page's own files.
cp "$work/cmake/bin/"* "$site/"
cp "$build/bin/zelto.dat" "$build/bin/zeltomod.s3m" "$site/"
cp "$build/icons/hicolor/48x48/apps/zelto.png" "$site/icon.png"

# What the page tells of the show before it plays, from the capture tool: its length, for the title
# card, and a frame for link previews (the gold object over the nebula, in the 1200 x 630 they take).
preview="$work/preview"
rm -rf "$preview"
mkdir -p "$preview"
capture() {
  (cd "$preview" && "$build/bin/zelto-capture" --data "$build/bin/zelto.dat" --module "$build/bin/zeltomod.s3m" \
    "$@" >/dev/null 2>capture.err) || { cat "$preview/capture.err" >&2; exit 1; }
}
capture --no-video --log frames.log
capture --png frame --frames 4000 --size 1200x630
cp "$preview/frame/frame-004000.png" "$site/preview.png"
length=$(awk 'END { s = int(($1 + 1) / 35 + 0.5); printf "%d min %d s", s / 60, s % 60 }' "$preview/frames.log")
sed -i "s/@SHOW_LENGTH@/$length/" "$site/index.html"
echo "The web build is in $site: serve it with python3 -m http.server --directory $site"
