#!/bin/sh
# Builds the Debian package of the show (CPack) in a folder of its own, with the compiler and linker
# flags Debian builds its packages with (dpkg-buildflags, all hardening on), and checks it with lintian.
# Usage: scripts/package.sh [build folder]   (the build folder defaults to build-package)
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build-package}
"$root/scripts/install-deps.sh" play package
export DEB_BUILD_MAINT_OPTIONS=hardening=+all
flags() { dpkg-buildflags --get "$1"; }
# Only what goes into the package is built: no tests, no benchmarks.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DZELTO_BENCHMARKS=OFF \
  -DCMAKE_C_FLAGS="$(flags CFLAGS) $(flags CPPFLAGS)" -DCMAKE_CXX_FLAGS="$(flags CXXFLAGS) $(flags CPPFLAGS)" \
  -DCMAKE_EXE_LINKER_FLAGS="$(flags LDFLAGS)"
cmake --build "$build" -j"$(nproc)"
(cd "$build" && cpack -G DEB)
package=$(ls -t "$build"/zelto_*.deb | head -n 1)
dpkg-deb --info "$package"
dpkg-deb --contents "$package"
lintian --info --display-info --pedantic "$package"
