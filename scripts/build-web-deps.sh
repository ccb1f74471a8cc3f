#!/usr/bin/env bash
# Builds the C libraries the game links for wasm, from Debian's source packages, into
# $WEB_BUILD/deps (headers, static libraries and CMake packages). Each library is built once;
# delete its stamp in $WEB_BUILD/deps/stamps to build it again.
set -euo pipefail
cd "$(dirname "$0")/.."
WEB_BUILD="${WEB_BUILD:-build-web}"
JOBS="${JOBS:-4}"
source scripts/web-env.sh
src="$WEB_BUILD/src"
prefix="$WEB_BUILD/deps"
stamps="$prefix/stamps"
mkdir -p "$src" "$stamps"

# The unpacked source of a Debian source package (patches applied), fetched once.
source_of() {
  local pkg="$1" dir
  dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -1)
  if [ -z "$dir" ]; then
    (cd "$src" && apt-get source -qq "$pkg" >/dev/null 2>&1) || {
      echo "build-web-deps: apt-get source $pkg failed (is there a deb-src entry? run scripts/setup-web.sh)" >&2
      exit 1
    }
    dir=$(find "$src" -maxdepth 1 -mindepth 1 -type d -name "$2*" | head -1)
  fi
  echo "$dir"
}

cmake_lib() {
  local name="$1" dir="$2"
  shift 2
  [ -f "$stamps/$name" ] && return 0
  echo "build-web-deps: $name"
  rm -rf "$WEB_BUILD/deps-build/$name"
  emcmake cmake -S "$dir" -B "$WEB_BUILD/deps-build/$name" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" "$@" > "$WEB_BUILD/deps-build/$name.log" 2>&1 ||
    { tail -30 "$WEB_BUILD/deps-build/$name.log"; exit 1; }
  cmake --build "$WEB_BUILD/deps-build/$name" -j "$JOBS" --target install \
    >> "$WEB_BUILD/deps-build/$name.log" 2>&1 ||
    { tail -30 "$WEB_BUILD/deps-build/$name.log"; exit 1; }
  touch "$stamps/$name"
}
mkdir -p "$WEB_BUILD/deps-build"
prefix="$(cd "$prefix" && pwd)"

# SDL's own CMake: emscripten 3.1.6's SDL2 port lists the files of an older SDL.
cmake_lib sdl2 "$(source_of libsdl2 "libsdl2-[0-9]")" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF

# The mixer plays the game's synthesised sound; it decodes no files, so every codec is off.
cmake_lib sdl2-mixer "$(source_of libsdl2-mixer "libsdl2-mixer-[0-9]")" -DBUILD_SHARED_LIBS=OFF \
  -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF \
  -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_VORBIS=OFF \
  -DSDL2MIXER_WAVE=ON -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF \
  -DSDL2_DIR="$prefix/lib/cmake/SDL2"

cmake_lib box2d "$(source_of box2d "box2d-[0-9]")" -DBOX2D_BUILD_UNIT_TESTS=OFF \
  -DBOX2D_BUILD_TESTBED=OFF -DBOX2D_BUILD_DOCS=OFF -DBUILD_SHARED_LIBS=OFF

# zlib's few sources are compiled directly (Debian's source leaves out files its CMake lists).
if [ ! -f "$stamps/zlib" ]; then
  echo "build-web-deps: zlib"
  dir="$(source_of zlib "zlib-[0-9]")"
  out="$WEB_BUILD/deps-build/zlib"
  rm -rf "$out" && mkdir -p "$out" "$prefix/lib" "$prefix/include"
  # What its configure does on a system with unistd.h, for the installed header; the sources
  # find the zconf.h beside them first, hence HAVE_UNISTD_H on the command line as well.
  sed "s/^#ifdef HAVE_UNISTD_H .*/#if 1/" "$dir/zconf.h.in" > "$out/zconf.h"
  for f in adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate \
    inftrees trees uncompr zutil; do
    emcc -O2 -DHAVE_UNISTD_H -I"$out" -c "$dir/$f.c" -o "$out/$f.o"
  done
  emar rcs "$prefix/lib/libz.a" "$out"/*.o
  cp "$dir/zlib.h" "$out/zconf.h" "$prefix/include/"
  touch "$stamps/zlib"
fi

# libspng is one source file.
if [ ! -f "$stamps/spng" ]; then
  echo "build-web-deps: spng"
  dir="$(source_of libspng "libspng-[0-9]")"
  out="$WEB_BUILD/deps-build/spng"
  rm -rf "$out" && mkdir -p "$out"
  emcc -O2 -DSPNG_STATIC -DSPNG_DISABLE_OPT -I"$prefix/include" -c "$dir/spng/spng.c" -o "$out/spng.o"
  emar rcs "$prefix/lib/libspng_static.a" "$out/spng.o"
  cp "$dir/spng/spng.h" "$prefix/include/"
  touch "$stamps/spng"
fi

# SQLite: the amalgamation is made from Debian's source tree (with tclsh), then compiled alone.
if [ ! -f "$stamps/sqlite" ]; then
  echo "build-web-deps: sqlite"
  dir="$(cd "$(source_of sqlite3 "sqlite3-[0-9]")" && pwd)"
  out="$WEB_BUILD/deps-build/sqlite"
  rm -rf "$out" && mkdir -p "$out"
  (cd "$out" && "$dir/configure" --disable-tcl > configure.log 2>&1 && make sqlite3.c > make.log 2>&1) ||
    { tail -30 "$out"/*.log; exit 1; }
  # No threads in the web build; no extension loading.
  emcc -O2 -c "$out/sqlite3.c" -o "$out/sqlite3.o" -DSQLITE_THREADSAFE=0 \
    -DSQLITE_OMIT_LOAD_EXTENSION -DSQLITE_DEFAULT_MEMSTATUS=0
  mkdir -p "$prefix/lib" "$prefix/include"
  emar rcs "$prefix/lib/libsqlite3.a" "$out/sqlite3.o"
  cp "$out/sqlite3.h" "$out/sqlite3ext.h" "$prefix/include/"
  touch "$stamps/sqlite"
fi
echo "build-web-deps: done in $prefix"
