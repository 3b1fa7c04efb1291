#!/bin/sh
# Checks the naming rule of .clang-tidy (lower_case names; private members end in "_") over the
# project's own sources, with the compile commands of a build folder; any finding fails.
# The build folder defaults to build (ZELTO_BUILD_DIR names another); it must have been built.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELTO_BUILD_DIR:-$root/build}
[ -f "$build/compile_commands.json" ] || { echo "No $build/compile_commands.json: configure the build first." >&2; exit 1; }
layers='(geometry|raster|display|show|platform|programs|tools|tests|bench)'
# Headers are seen by their own paths and through the links each library's include folder holds.
if run-clang-tidy -p "$build" -j"$(nproc)" -quiet -header-filter="^($root|$build/layers/[^/]+)/$layers/" \
  "^$root/$layers/" >"$build/naming_check.log" 2>&1; then
  echo "Naming rule: no findings."
else
  grep -E '(error|warning):' "$build/naming_check.log" | sort -u >&2
  echo "The naming check failed (the rule is in .clang-tidy; the whole output is in $build/naming_check.log)." >&2
  exit 1
fi
