#!/bin/sh
# include_check.sh [ROOT]: fails, listing each line, when a source under ROOT (the project, unless
# told) includes a header by a path that climbs a folder ("../"). Headers are named from the top of
# the tree, so the include folders each library is given decide what it sees; a climbing path would
# reach past them.
set -eu
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
if grep -rnE --exclude-dir='build*' --exclude-dir=.git --exclude-dir=node_modules \
  --include='*.c' --include='*.cpp' --include='*.h' --include='*.hpp' --include='*.in' \
  '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"][^">]*\.\./' "$root" >&2; then
  echo "Include headers by their path from the top of the tree, never by one that climbs (\"../\")." >&2
  exit 1
fi
echo "Includes: none climbs a folder."
