#!/bin/sh
# include_check_tests.sh: the include check passes on a copy of geometry/, then fails, naming the
# file, once an include that climbs out of it is planted there, whether the path starts with "../"
# or climbs half way.
set -eu
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/include_check.sh
geometry=$(cd "$(dirname "$0")/../../geometry" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp -r "$geometry" "$work/geometry"
"$check" "$work" >/dev/null 2>&1 || { echo "FAIL: the check refuses the untouched geometry/"; exit 1; }
for planted in '#include "../show/script_state.h"' '  #  include "geometry/../show/script_state.h"'; do
  cp "$geometry/view.cpp" "$work/geometry/view.cpp"
  printf '%s\n' "$planted" >>"$work/geometry/view.cpp"
  if "$check" "$work" >"$work/out" 2>&1; then
    echo "FAIL: the check lets through: $planted"
    exit 1
  fi
  grep -q 'geometry/view.cpp' "$work/out" || { echo "FAIL: the check does not name the file:"; cat "$work/out"; exit 1; }
done
echo "The include check refuses each planted climb in geometry/."
