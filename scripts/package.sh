#!/bin/sh
# Builds the Debian package of the show (CPack) from a build folder and checks it with lintian.
# Usage: scripts/package.sh [build folder]   (the build folder defaults to build)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
"$root/scripts/install-deps.sh"
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
package=$(ls -t "$build"/zelto_*.deb | head -n 1)
dpkg-deb --info "$package"
# Findings explained in the README ("Install") are told apart by lintian's own overrides.
lintian --info --display-info "$package"
