#!/bin/sh
# Installs what building the show needs (install-deps.sh play), builds the program and its data files
# only (no tests, no benchmarks) and plays the show from the folder that holds them.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
"$root/scripts/install-deps.sh" play
cmake -S "$root" -B "$root/build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DZELTO_BENCHMARKS=OFF
cmake --build "$root/build" -j"$(nproc)" --target zelto zelto_data zelto_module
cd "$root/build/bin"
exec ./zelto
