#!/bin/sh
# Installs the Debian packages of the named groups that are missing (every group when none is named):
#   play     what builds the program and its data files: the compiler, CMake, the libraries (SDL2,
#            libxmp, ncurses, CLI11, PNG, zlib, libsndfile, FreeType) and the fonts the painter draws with
#   test     the test suite's libraries and tools, the sanitizers and fuzzers, the naming check and
#            the benchmarks
#   web      the browser build (Emscripten) and its tests in headless Chromium
#   package  the Debian package and its checks (lintian, the menu entry's and metainfo's validators)
# Run as root on a fresh machine (or with sudo available).
# Usage: install-deps.sh [--list] [GROUP]...   (--list prints the groups' packages and installs nothing)
set -eu

group_packages() {
  case $1 in
    play) echo "g++ make cmake pkg-config libsdl2-dev libxmp-dev libncurses-dev libcli11-dev
      libpng-dev zlib1g-dev libsndfile1-dev libfreetype-dev fonts-dejavu-core fonts-dejavu-extra" ;;
    test) echo "clang libclang-rt-14-dev libx11-dev libgtest-dev libgmock-dev libbenchmark-dev ffmpeg
      openmpt123 sox tmux xvfb xauth x11-utils imagemagick valgrind clang-format clang-tidy" ;;
    web) echo "emscripten node-acorn chromium" ;;
    package) echo "dpkg-dev file lintian groff-base appstream desktop-file-utils" ;;
    *) echo "install-deps.sh: no group \"$1\" (play, test, web, package)" >&2; exit 2 ;;
  esac
}

list=no
if [ "${1:-}" = --list ]; then
  list=yes
  shift
fi
[ $# -gt 0 ] || set -- play test web package
packages=""
for group in "$@"; do packages="$packages $(group_packages "$group")"; done
if [ "$list" = yes ]; then
  # shellcheck disable=SC2086
  echo $packages
  exit 0
fi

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
