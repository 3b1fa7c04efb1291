#!/bin/sh
# Prints what installing Debian packages costs a fresh minimal Debian (debootstrap's minbase: the
# packages of priority "required" and apt): how many packages come with their dependencies, the bytes
# apt downloads and the space they take once installed. Nothing is downloaded or installed: apt works
# against a private, made-up dpkg status listing that minimal system, with the machine's package lists.
# Usage: dependency_figures.sh [GROUP]...            (groups of install-deps.sh; play when none is named)
#        dependency_figures.sh --packages NAME...    (the named packages)
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
if [ "${1:-}" = --packages ]; then
  shift
  packages="$*"
else
  [ $# -gt 0 ] || set -- play
  packages=$("$root/scripts/install-deps.sh" --list "$@")
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/cache/archives/partial"
: > "$work/empty"
# apt with a dpkg status of its own (the first argument) and a cache of its own.
apt_with() {
  status=$1
  shift
  apt-get -q -o Dir::State::status="$status" -o Dir::Cache="$work/cache" -o Debug::NoLocking=1 "$@"
}

# The minimal system: what apt would install for it into an empty root, each package written down as
# installed, with its fields as the archive gives them.
required=$(apt-cache dumpavail | awk '/^Package:/ {name = $2} /^Priority: required/ {print name}' | sort -u)
# shellcheck disable=SC2086
apt_with "$work/empty" -s install $required apt | awk '/^Inst / {print $2 "=" substr($3, 2)}' > "$work/minbase"
# shellcheck disable=SC2046
apt-cache show $(cat "$work/minbase") | awk '
  /^Package:/ {name = $2; keep = !(name in seen); seen[name] = 1}
  keep {print}
  keep && /^Package:/ {print "Status: install ok installed"}' > "$work/status"

# The packages to install, their download and their installed size (Installed-Size is in KiB).
# shellcheck disable=SC2086
apt_with "$work/status" -s install --no-install-recommends $packages |
  awk '/^Inst / {print $2 "=" substr($3, 2)}' > "$work/new"
# shellcheck disable=SC2086
download=$(apt_with "$work/status" install --print-uris -qq --no-install-recommends $packages |
  awk '{bytes += $3} END {printf "%.0f", bytes}')
# shellcheck disable=SC2046
installed=$(apt-cache show $(cat "$work/new") | awk '
  /^Package:/ {name = $2; keep = !(name in seen); seen[name] = 1}
  keep && /^Installed-Size:/ {kib += $2} END {printf "%.0f", kib}')
echo "packages asked for: $(echo "$packages" | wc -w); installed with their dependencies on a minimal Debian ($(wc -l < "$work/minbase") packages): $(wc -l < "$work/new")"
echo "download: $download bytes ($(echo "$download" | awk '{printf "%.1f", $1 / 1e6}') MB)"
echo "installed size: $(echo "$installed" | awk '{printf "%.1f", $1 * 1024 / 1e6}') MB ($installed KiB)"
