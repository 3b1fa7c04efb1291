#!/bin/sh
# Installs the Debian packages the project needs, only when some are missing.
# Run as root on a fresh machine (or with sudo available).
set -eu

packages="build-essential cmake pkg-config clang libclang-rt-14-dev
  libsdl2-dev libx11-dev libxmp-dev libgtest-dev libgmock-dev libbenchmark-dev
  libncurses-dev libpng-dev zlib1g-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra
  libsndfile1-dev libebur128-dev ffmpeg openmpt123 sox tmux xvfb xauth x11-utils imagemagick valgrind clang-format
  clang-tidy libcli11-dev groff-base dpkg-dev file lintian
  emscripten node-acorn chromium"

missing=""
for p in $packages; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
[ -z "$missing" ] && exit 0

sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
export DEBIAN_FRONTEND=noninteractive
$sudo apt-get update -q
# shellcheck disable=SC2086
$sudo apt-get install -y -q --no-install-recommends $missing
