#!/bin/sh
# Runs the browser tests of the web build in Debian's headless Chromium (tests/web), with
# playwright-core installed from the lock file into the web build's work folder (build-web-work).
# The folders default to build-web (the page) and build (the desktop build, for its capture tool);
# ZELTO_WEB_DIR, ZELTO_WEB_WORK (its work folder) and ZELTO_BUILD_DIR name others.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
ZELTO_WEB_DIR=${ZELTO_WEB_DIR:-$root/build-web}
build=${ZELTO_BUILD_DIR:-$root/build}
work=${ZELTO_WEB_WORK:-$root/build-web-work}
export ZELTO_WEB_DIR
export ZELTO_BIN="$build/bin"
export ZELTO_NODE_MODULES="$work/node/node_modules"
export ZELTO_WEB_SHOTS="$work/screenshots"
mkdir -p "$work/node" "$ZELTO_WEB_SHOTS"
# The desktop's capture tool, whose frame log and messages the page's are compared with.
cmake --build "$build" -j"$(nproc)" --target zelto-capture >/dev/null

if ! cmp -s "$root/tests/web/package-lock.json" "$work/node/package-lock.json"; then
  cp "$root/tests/web/package.json" "$root/tests/web/package-lock.json" "$work/node/"
  (cd "$work/node" && npm ci --no-audit --no-fund --loglevel=error)
fi
node --test "$root/tests/web/web_tests.mjs"
