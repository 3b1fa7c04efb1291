#!/bin/sh
# core_state_check_tests.sh RESET_SOURCE LIBRARIES PLANTED_OBJECTS: the core's state check passes on
# the core's libraries, and fails, naming the variable, with each planted object (built like show/'s
# sources) beside them, and with a reset that misses a struct. Lists are separated by ";".
set -eu
check=$(cd "$(dirname "$0")/../.." && pwd)/scripts/core_state_check.sh
reset_source=$1
libraries=$(printf '%s' "$2" | tr ';' ' ')
objects=$(printf '%s' "$3" | tr ';' ' ')
[ -n "$objects" ] || { echo "FAIL: no planted object to try"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# shellcheck disable=SC2086
"$check" "$reset_source" $libraries >"$work/out" 2>&1 || { echo "FAIL: the untouched core fails:"; cat "$work/out"; exit 1; }

for object in $objects; do
  case $(basename "$object") in
    file_static.*) expected='zelto::frames_seen' ;;
    function_static.*) expected='zelto::count_calls()::calls' ;;
    loose_struct.*) expected='zelto::memory' ;;
    *) echo "FAIL: no expectation for $object"; exit 1 ;;
  esac
  # shellcheck disable=SC2086
  if "$check" "$reset_source" $libraries "$object" >"$work/out" 2>&1; then
    echo "FAIL: the check lets $expected through"
    exit 1
  fi
  grep -qxF "  $expected" "$work/out" || { echo "FAIL: the check does not name $expected:"; cat "$work/out"; exit 1; }
done

# A reset that forgets the wait on the music.
grep -v 'music_sync = music_sync_state{};' "$reset_source" >"$work/program_start.cpp"
# shellcheck disable=SC2086
if "$check" "$work/program_start.cpp" $libraries >"$work/out" 2>&1; then
  echo "FAIL: the check accepts a reset that misses music_sync"
  exit 1
fi
grep -q 'music_sync' "$work/out" || { echo "FAIL: the check does not name music_sync:"; cat "$work/out"; exit 1; }
echo "The core's state check refuses each planted variable and a reset that misses a struct."
