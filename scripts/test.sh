#!/bin/sh
# Builds everything and runs the whole test suite, the naming check (scripts/naming_check.sh) included;
# then the web build (scripts/web.sh) and its tests in headless Chromium; then the same suite built
# with the address and undefined-behaviour sanitizers (the asan preset), and each libFuzzer target
# for a minute.
# The build folders default to build, build-web, build-asan and build-fuzz; ZELTO_BUILD_DIR,
# ZELTO_WEB_DIR, ZELTO_ASAN_DIR and ZELTO_FUZZ_DIR name others.
set -eu
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELTO_BUILD_DIR:-$root/build}
asan=${ZELTO_ASAN_DIR:-$root/build-asan}
fuzz=${ZELTO_FUZZ_DIR:-$root/build-fuzz}
jobs=$(nproc)
# Every group: the suite, the web build and the package's checks.
"$root/scripts/install-deps.sh"

# The tests and benchmarks on, whatever an earlier play.sh left in the build folder's cache.
cmake -S "$root" -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DZELTO_BENCHMARKS=ON
cmake --build "$build" -j"$jobs"
(cd "$build" && ctest --output-on-failure --no-tests=error -j"$jobs")

# The show in a browser: the same frames as the desktop's capture tool, the same messages.
ZELTO_BUILD_DIR=$build "$root/scripts/web.sh"
ZELTO_BUILD_DIR=$build "$root/scripts/web_test.sh"

# Unit tests and whole-show runs (the capture tool with the fast module, the program itself) with
# every sanitizer report fatal.
(cd "$root" && cmake --preset asan -B "$asan")
cmake --build "$asan" -j"$jobs"
# The environment of the asan test preset, which ctest would take from the preset's own folder only:
# leaks reported, but for the memory that system libraries keep for good. The naming check has read
# the same sources already.
(cd "$asan" && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  LSAN_OPTIONS="print_suppressions=0:suppressions=$root/tests/hardening/system_leaks.lsan" \
  ctest --output-on-failure --no-tests=error -j"$jobs" -E '^naming_rule$')

# The fuzzers start from the corpus kept in the repository; what they add stays in the build
# folder, and so does any input that makes one fail.
CC=clang CXX=clang++ cmake -S "$root" -B "$fuzz" -DZELTO_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build "$fuzz" -j"$jobs" --target fuzz_module fuzz_raster
failed=0
pids=""
for target in module raster; do
  mkdir -p "$fuzz/corpus/$target"
  "$fuzz/bin/fuzz_$target" -max_total_time=60 -timeout=10 -artifact_prefix="$fuzz/fuzz_$target-" \
    "$fuzz/corpus/$target" "$root/tests/fuzz/corpus/$target" >"$fuzz/fuzz_$target.log" 2>&1 &
  pids="$pids $!"
done
for pid in $pids; do wait "$pid" || failed=1; done
for target in module raster; do tail -n 8 "$fuzz/fuzz_$target.log"; done
[ "$failed" -eq 0 ] || { echo "A fuzzer failed: see $fuzz/fuzz_*.log and the inputs beside them." >&2; exit 1; }
