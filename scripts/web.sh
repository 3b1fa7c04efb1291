#!/bin/sh
# Builds the show for web browsers into build-web/: the page, its two programs (WebAssembly) and
# the two data files, as static files that any web server serves:
#   python3 -m http.server --directory build-web   (then open http://localhost:8000/)
# The data files come from the desktop build's tools (build/), the libraries from Debian's sources
# (scripts/web_libraries.sh), the rest from Debian's Emscripten. ZELTO_WEB_DIR, ZELTO_WEB_WORK
# (the work folder, build-web-work) and ZELTO_BUILD_DIR name other folders.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
site=${ZELTO_WEB_DIR:-$root/build-web}
work=${ZELTO_WEB_WORK:-$root/build-web-work}
build=${ZELTO_BUILD_DIR:-$root/build}
jobs=$(nproc)
"$root/scripts/install-deps.sh" play web
# Debian's Emscripten runs its JavaScript optimiser under node, which must find Debian's acorn.
export NODE_PATH="${NODE_PATH:+$NODE_PATH:}/usr/share/nodejs"

# The data files, made by the desktop build's tools.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" -j"$jobs" --target zelto_data zelto_module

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
echo "The web build is in $site: serve it with python3 -m http.server --directory $site"
