#!/usr/bin/env bash
# Builds the C libraries the game links for wasm, from Debian's source packages, into
# $WEB_BUILD/deps (headers, static libraries and CMake packages). Each library is built once;
# delete its stamp in $WEB_BUILD/deps/stamps and $WEB_BUILD/deps/complete to build it again.
#
# A finished set is also kept outside the clone, in $HATCHLING_WEB_DEPS_CACHE (by default
# ~/.cache/hatchling/web-deps), under a key made of everything it is built from: this script,
# web-env.sh, the check answers in web/deps/, the exact Debian source packages (their .dsc
# checksums, as apt would fetch them now), and emscripten's and CMake's versions. A fresh clone
# copies the set of its key instead of building it; a change of any input is another key, built
# from cold. HATCHLING_WEB_DEPS_CACHE=none builds without the cache.
set -euo pipefail
cd "$(dirname "$0")/.."
WEB_BUILD="${WEB_BUILD:-build-web}"
JOBS="${JOBS:-4}"
source scripts/web-env.sh
src="$WEB_BUILD/src"
prefix="$WEB_BUILD/deps"
stamps="$prefix/stamps"
packages=(libsdl2 libsdl2-mixer box2d zlib libspng sqlite3)

# The .dsc of each source package apt would fetch, with its checksum: what pins the sources.
dscs=$(apt-get source --print-uris -qq "${packages[@]}" 2>/dev/null | awk '$2 ~ /\.dsc$/ { print $2, $4 }') || true
if [ "$(printf '%s\n' "$dscs" | grep -c '\.dsc')" -ne ${#packages[@]} ]; then
  echo "build-web-deps: apt cannot name the sources of ${packages[*]} (is there a deb-src entry? run scripts/setup-web.sh)" >&2
  exit 1
fi
emscripten_version=$(dpkg-query -W -f='${Version}' emscripten)
sdl_dsc=$(printf '%s\n' "$dscs" | awk '$1 ~ /^libsdl2_/ { print $1 }')
key=$({
  cat scripts/build-web-deps.sh scripts/web-env.sh web/deps/*.cmake
  printf '%s\n' "$dscs" "emscripten $emscripten_version" "$(cmake --version | head -1)"
} | sha256sum | cut -c1-16)

cache_root="${HATCHLING_WEB_DEPS_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/hatchling/web-deps}"
[ "$cache_root" = none ] && cache_root=""

# $prefix/key names the inputs the set in $prefix is made from, $prefix/complete marks it
# finished. A set of other inputs, or of unknown ones, is made again (from the cache when it
# has this key); a finished one of these inputs is kept; an unfinished one goes on where it
# stopped.
if [ -d "$prefix" ] && { [ ! -f "$prefix/key" ] || [ "$(cat "$prefix/key")" != "$key" ]; }; then
  echo "build-web-deps: the libraries in $prefix were made from other inputs; they are made again"
  rm -rf "$prefix" "$WEB_BUILD/deps-build"
fi
if [ -f "$prefix/complete" ]; then
  exit 0
fi
if [ -n "$cache_root" ] && [ -f "$cache_root/$key/complete" ]; then
  rm -rf "$prefix"
  mkdir -p "$(dirname "$prefix")"
  cp -a "$cache_root/$key" "$prefix"
  echo "build-web-deps: taken from $cache_root/$key"
  exit 0
fi
mkdir -p "$src" "$stamps"
echo "$key" > "$prefix/key"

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

# SDL's own CMake: emscripten 3.1.6's SDL2 port lists the files of an older SDL. Its checks
# (some 300, each an emscripten compile and link) take minutes and always give the same answers
# for one SDL and one emscripten, so the answers written down for this pair in web/deps/ are
# loaded first and the checks are skipped; any other pair runs them all, and leaves its answers
# in deps-build/sdl2-checks.cmake to be kept the same way.
sdl_checks=web/deps/sdl2-checks.cmake
sdl_seed=()
if grep -qxF "# for: $sdl_dsc, emscripten $emscripten_version" "$sdl_checks"; then
  sdl_seed=(-C "$PWD/$sdl_checks")
fi
cmake_lib sdl2 "$(source_of libsdl2 "libsdl2-[0-9]")" "${sdl_seed[@]}" \
  -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
if [ ${#sdl_seed[@]} -eq 0 ] && [ ! -f "$WEB_BUILD/deps-build/sdl2-checks.cmake" ]; then
  {
    echo "# SDL's check answers under emscripten, loaded (cmake -C) before SDL's own CMake runs."
    echo "# for: $sdl_dsc, emscripten $emscripten_version"
    sed -nE 's/^(HAVE_[A-Za-z0-9_]+|LIBC_IS_GLIBC|STDC_HEADERS):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/p' \
      "$WEB_BUILD/deps-build/sdl2/CMakeCache.txt"
  } > "$WEB_BUILD/deps-build/sdl2-checks.cmake"
  echo "build-web-deps: SDL's check answers for this SDL and emscripten are in $WEB_BUILD/deps-build/sdl2-checks.cmake"
fi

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
touch "$prefix/complete"
# Kept for the next clone: copied under a temporary name and renamed, so a run that stops half
# way or a second run at the same time never leaves a half set under the key.
if [ -n "$cache_root" ] && [ ! -d "$cache_root/$key" ]; then
  mkdir -p "$cache_root"
  tmp=$(mktemp -d "$cache_root/.$key.XXXXXX")
  cp -a "$prefix/." "$tmp/"
  mv -T "$tmp" "$cache_root/$key" 2>/dev/null || rm -rf "$tmp"
fi
echo "build-web-deps: done in $prefix"
