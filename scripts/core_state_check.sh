#!/bin/sh
# core_state_check.sh RESET_SOURCE LIBRARY_OR_OBJECT...: fails when the core's built code holds a
# mutable variable (file-scope, namespace-scope or function-static: a symbol in a writable data
# section) other than the state structs below, or when RESET_SOURCE (show/program_start.cpp) does not
# give each state struct a value-initialised one. So a reset that misses some state cannot build
# unnoticed.
set -eu
[ $# -ge 2 ] || { echo "usage: $0 RESET_SOURCE LIBRARY_OR_OBJECT..." >&2; exit 2; }
reset_source=$1
shift

# The state structs, as "symbol type": reset_to_program_start() assigns each `symbol = type{};`.
state='zelto::store object_store
zelto::view view_state
zelto::spans span_tables
zelto::pictures raster_pictures
zelto::display display_state
zelto::script script_state
zelto::blocks memory_blocks
zelto::music_sync music_sync_state
zelto::rehearsal rehearsal_clock
zelto::steered steering_state'
# Mutable, but no state a reset puts back: the frame rate, a setting made before the show, and the
# data file, open from start-up to shutdown (rewound when the show plays again).
others='zelto::frame_rate
zelto::data_file'

for file in "$@"; do
  [ -f "$file" ] || { echo "No such library or object: $file" >&2; exit 2; }
done
failed=0
allowed=$(printf '%s\n%s\n' "$(printf '%s\n' "$state" | cut -d' ' -f1)" "$others")
# Writable sections: .data, .bss and their thread-local kin, not .data.rel.ro. Names starting with
# "__", "." or "DW.ref." are the compiler's, the assembler's and the sanitizers'.
found=$(nm -f sysv -C --defined-only "$@" |
  awk -F'|' '{ name = $1; section = $7; gsub(/^ +| +$/, "", name); gsub(/^ +| +$/, "", section) }
    section ~ /^\.(data|bss|tdata|tbss)($|\.)/ && section !~ /^\.data\.rel\.ro/ && name !~ /^(__|\.|DW\.ref\.)/ { print name }' |
  sort -u)
unexpected=$(printf '%s\n' "$found" | grep -vxF "$allowed" || true)
if [ -n "$unexpected" ]; then
  echo "Mutable variables of the core outside its state structs (put them in one, or make them const):" >&2
  printf '%s\n' "$unexpected" | sed 's/^/  /' >&2
  failed=1
fi
printf '%s\n' "$state" | while read -r symbol type; do
  name=${symbol#zelto::}
  grep -Eq "^[[:space:]]*$name = $type\{\};" "$reset_source" ||
    { echo "$reset_source does not give $name a value-initialised $type" >&2; exit 1; }
done || failed=1
[ -z "$found" ] && { echo "No mutable variable found at all: are these the core's libraries?" >&2; failed=1; }
[ "$failed" -eq 0 ] && echo "The core's mutable state: the state structs alone."
exit "$failed"
