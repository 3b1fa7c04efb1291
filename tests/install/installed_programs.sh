#!/bin/sh
# Installs the build into a temporary prefix, checks what was put where, then plays the show with
# the installed programs from another folder, reading only the installed data: the program to its
# sign-off, and the capture's frame log, which must equal the one made in the build folder.
# Usage: installed_programs.sh CMAKE BUILD_FOLDER
set -eu
cmake=$1
build=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }

prefix=$work/prefix
"$cmake" --install "$build" --prefix "$prefix" > "$work/install.log" || fail "cmake --install: $(cat "$work/install.log")"
for file in bin/zelto bin/zelto-capture share/zelto/zelto.dat share/zelto/zeltomod.s3m \
  share/applications/zelto.desktop share/icons/hicolor/48x48/apps/zelto.png \
  share/icons/hicolor/256x256/apps/zelto.png share/man/man6/zelto.6.gz share/man/man1/zelto-capture.1.gz \
  share/metainfo/org.example.haldorn.vimmelkoor.metainfo.xml share/doc/zelto/copyright; do
  [ -f "$prefix/$file" ] || fail "not installed: $file"
done
grep -qx 'Exec=zelto --no-setup' "$prefix/share/applications/zelto.desktop" || fail "desktop entry's Exec"
grep -qx 'Terminal=false' "$prefix/share/applications/zelto.desktop" || fail "desktop entry opens a terminal"
grep -qx 'Exec=zelto --no-setup --fullscreen' "$prefix/share/applications/zelto.desktop" ||
  fail "desktop entry's full-screen action"
grep -qx 'StartupWMClass=Vimmelkoor' "$prefix/share/applications/zelto.desktop" ||
  fail "desktop entry's window class"
# The manual pages are read without complaint.
for page in man6/zelto.6.gz man1/zelto-capture.1.gz; do
  warnings=$(zcat "$prefix/share/man/$page" | groff -man -ww -z -Tutf8 2>&1)
  [ -z "$warnings" ] || fail "$page: $warnings"
done

# The data as the build made it.
for file in zelto.dat zeltomod.s3m; do
  cmp -s "$prefix/share/zelto/$file" "$build/bin/$file" || fail "the installed $file differs from the build's"
done

# The fast song in place of the installed one keeps the run short; both are still read from there.
cp "$build/bin/zeltomod-fast.s3m" "$prefix/share/zelto/zeltomod.s3m"
mkdir "$work/elsewhere"
cd "$work/elsewhere"
export XDG_DATA_HOME="$work/none" XDG_DATA_DIRS="$work/none" SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
status=0
"$prefix/bin/zelto" --no-setup > out.txt 2> err.txt < /dev/null || status=$?
[ "$status" = 0 ] || fail "zelto: status $status: $(cat err.txt)"
[ "$(cat out.txt)" = "Haldorn - Vimmelkoor..." ] || fail "zelto's sign-off: $(cat out.txt)"
[ ! -s err.txt ] || fail "zelto's standard error: $(cat err.txt)"

"$prefix/bin/zelto-capture" --no-video --log installed.log > capture.txt 2>&1 || fail "installed capture: $(cat capture.txt)"
(cd "$build/bin" && ./zelto-capture --no-video --module zeltomod-fast.s3m --log "$work/built.log") > capture.txt 2>&1 ||
  fail "capture in the build folder: $(cat capture.txt)"
[ -s installed.log ] || fail "the installed capture's frame log is empty"
cmp installed.log "$work/built.log" || fail "the frame logs differ"
echo "ok: installed in $prefix, played from $work/elsewhere; frame logs equal ($(wc -l < installed.log) frames)"
