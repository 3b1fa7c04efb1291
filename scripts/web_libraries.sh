#!/bin/sh
# Fetches the sources of libxmp (the desktop's release) and zlib from Debian, checks them against
# the hashes below, and builds both with Emscripten into PREFIX (lib/, include/, lib/pkgconfig/).
# The machine's package sources are left alone: apt gets a private set of options and folders.
# Usage: web_libraries.sh WORK_FOLDER PREFIX
set -eu
work=$1
prefix=$2
[ -f "$prefix/lib/libxmp.a" ] && [ -f "$prefix/lib/libz.a" ] && exit 0

# What the Debian archive held for bookworm when these were written down; apt checks the files
# against the archive's signed index too.
xmp_dsc=libxmp_4.5.0-2.dsc
xmp_files="297c6501bb8352b95739d73c7ee053426cf30879a082689374bc2d929ed3a958  libxmp_4.5.0-2.dsc
7847d262112d14e8442f44e5ac6ed9ddbca54c251284720b563c852b31f26e75  libxmp_4.5.0.orig.tar.gz
190833de08af2a22490069c231d31726d28551f92d51aa6aadd1f83bc58ffc44  libxmp_4.5.0-2.debian.tar.xz"
zlib_dsc=zlib_1.2.13.dfsg-1.dsc
zlib_files="3fa1e6b2fc525062aa88207dda52fed8e045373c809d362fe8a2bfbf7cf515a8  zlib_1.2.13.dfsg-1.dsc
71feb7947e3c00ef125f83b79a4e529bde31171e5babe48b391f06758d1ab0a1  zlib_1.2.13.dfsg.orig.tar.bz2
f66cf3d4f2d7defcd4d1fd1fb0a11ee39f1e01b42ec7d059c9dc5c1695133c44  zlib_1.2.13.dfsg-1.debian.tar.xz"

mkdir -p "$work/apt/parts" "$work/apt/lists/partial" "$work/apt/cache/archives/partial" "$prefix/lib/pkgconfig" \
  "$prefix/include"
cd "$work"

if ! printf '%s\n%s\n' "$xmp_files" "$zlib_files" | sha256sum --check --status 2>/dev/null; then
  # The same archive, suites and key as the machine's own Debian entry, for source packages.
  cat >apt/parts/debian-sources.sources <<EOF
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
  apt_options="-q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts=$work/apt/parts
    -o Dir::State::Lists=$work/apt/lists -o Dir::Cache=$work/apt/cache -o APT::Sandbox::User=root"
  # shellcheck disable=SC2086
  apt-get $apt_options update >apt/update.log
  # shellcheck disable=SC2086
  apt-get $apt_options source --download-only libxmp=4.5.0-2 zlib=1:1.2.13.dfsg-1 >apt/source.log
  printf '%s\n%s\n' "$xmp_files" "$zlib_files" | sha256sum --check --quiet
fi

rm -rf xmp zlib objects
dpkg-source --no-check -x "$xmp_dsc" xmp >/dev/null
dpkg-source --no-check -x "$zlib_dsc" zlib >/dev/null
mkdir -p objects/xmp objects/zlib

# Every source file of the library but the packed-module formats (ProWizard) and mkstemp, which
# the browser's file system does not need; the rest as upstream's own build compiles it.
jobs=$(nproc)
# Plain C declarations: xmp.h's own branch for Emscripten wraps emscripten.h in extern "C", which C++
# cannot include.
xmp_flags="-DLIBXMP_STATIC -DXMP_SYM_VISIBILITY"
export xmp_flags
ls xmp/src/*.c xmp/src/loaders/*.c xmp/src/depackers/*.c | grep -v -e '/mkstemp\.c$' -e '/pw_[^/]*\.c$' |
  xargs -P "$jobs" -I{} sh -c 'emcc -O2 -c "$1" -o "objects/xmp/$(echo "$1" | tr / _).o" \
    -Ixmp/include -Ixmp/src -DHAVE_ROUND -DHAVE_POWF -DHAVE_UNISTD_H \
    -DLIBXMP_NO_PROWIZARD -DLIBXMP_NO_DEPACKERS $xmp_flags' _ {}
emar rcs "$prefix/lib/libxmp.a" objects/xmp/*.o
cp xmp/include/xmp.h "$prefix/include/"

# zlib: only its checksum is used (the frame log's CRC-32s).
for source in crc32 zutil; do
  emcc -O2 -c "zlib/$source.c" -o "objects/zlib/$source.o" -Izlib
done
emar rcs "$prefix/lib/libz.a" objects/zlib/*.o
cp zlib/zlib.h zlib/zconf.h "$prefix/include/"

cat >"$prefix/lib/pkgconfig/libxmp.pc" <<EOF
Name: libxmp
Description: Module player library, built for WebAssembly
Version: 4.5.0
Libs: -L$prefix/lib -lxmp
Cflags: -I$prefix/include $xmp_flags
EOF
