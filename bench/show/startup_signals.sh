#!/bin/bash
# Sends a stop signal (SIGTERM, SIGHUP or SIGINT, at random) to the program at a random moment of
# its start-up (30 to 280 ms after it starts), many times, under an X server of its own, and prints
# how each run ended: every one should end with 128 + N and the sign-off. Nothing can catch a signal
# before the program's own code runs: on a busy machine loading it can take longer than 30 ms, so
# a signal due before its handler is there waits for it (those runs are counted).
# Usage: bench/show/startup_signals.sh [build folder] [runs]   (default: build, 1000 runs)
set -eu
build=$(cd "${1:-build}" && pwd)
runs=${2:-1000}
work=$(mktemp -d)
xvfb=""
trap '[ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null; rm -rf "$work"' EXIT
# A copy of the program, so that a build meanwhile does not change it.
cp "$build/bin/zelto" "$build/bin/zelto.dat" "$build/bin/zeltomod.s3m" "$work/"
cd "$work"
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3> display 2> xvfb.log &
xvfb=$!
while [ ! -s display ]; do sleep 0.1; done
export DISPLAY=:$(cat display) SDL_AUDIODRIVER=dummy

signals=(TERM HUP INT)
numbers=(15 1 2)
good=0
late=0
declare -A outcomes
for ((run = 1; run <= runs; run++)); do
  pick=$((RANDOM % 3))
  delay=$((30 + RANDOM % 251))
  # Signals as a terminal's shell leaves them (a script's background job would ignore SIGINT).
  env --default-signal=INT,TERM,HUP ./zelto < /dev/null > out 2> err &
  pid=$!
  sleep "$(printf '0.%03d' "$delay")"
  bit=$((1 << (${numbers[$pick]} - 1)))
  caught() { [ $((0x$(awk '/^SigCgt/ {print $2}' "/proc/$pid/status" 2>/dev/null || echo 0) & bit)) -ne 0 ]; }
  if ! caught; then
    late=$((late + 1))
    for ((wait = 0; wait < 500; wait++)); do caught && break; sleep 0.01; done
  fi
  kill -"${signals[$pick]}" "$pid" 2>/dev/null || true
  # A run that does not end is killed after 20 s, and counted as such.
  for ((tenth = 0; tenth < 200; tenth++)); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
  kill -KILL "$pid" 2>/dev/null || true
  status=0
  wait "$pid" || status=$?
  expected=$((128 + ${numbers[$pick]}))
  if [ "$status" -eq "$expected" ] && [ "$(cat out)" = "Haldorn - Vimmelkoor..." ]; then
    good=$((good + 1))
  else
    outcome="status $status (wanted $expected), sign-off $( [ -s out ] && echo yes || echo no): $(head -c 100 err | tr '\n' ' ')"
    outcomes[$outcome]=$((${outcomes[$outcome]:-0} + 1))
    echo "run $run, SIG${signals[$pick]} after $delay ms: $outcome" >&2
  fi
done
echo "stop signals in start-up: $good of $runs runs ended with 128 + N and the sign-off"
echo "  ($late signals waited for the program's handler)"
for outcome in "${!outcomes[@]}"; do echo "  ${outcomes[$outcome]} x $outcome"; done
