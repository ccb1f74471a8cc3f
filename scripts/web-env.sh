# Sourced by the web build scripts: an emscripten configuration of this build's own, with a
# writable cache (Debian's says FROZEN_CACHE, and a build that needs a library not yet in the
# cache would fail), and a NODE_PATH on which emscripten's JavaScript tools find Debian's acorn.
# Needs WEB_BUILD set to the build folder.
: "${WEB_BUILD:?}"
mkdir -p "$WEB_BUILD"
WEB_BUILD="$(cd "$WEB_BUILD" && pwd)"
em_share=/usr/share/emscripten
if [ ! -f "$WEB_BUILD/emscripten/config" ]; then
  rm -rf "$WEB_BUILD/emscripten"
  mkdir -p "$WEB_BUILD/emscripten"
  cp -r "$em_share/cache" "$WEB_BUILD/emscripten/cache"
  sed -e 's/^FROZEN_CACHE = True.*/FROZEN_CACHE = False/' "$em_share/.emscripten" \
    > "$WEB_BUILD/emscripten/config.tmp"
  printf "\nCACHE = '%s'\n" "$WEB_BUILD/emscripten/cache" >> "$WEB_BUILD/emscripten/config.tmp"
  mv "$WEB_BUILD/emscripten/config.tmp" "$WEB_BUILD/emscripten/config"
fi
export EM_CONFIG="$WEB_BUILD/emscripten/config"
export EM_CACHE="$WEB_BUILD/emscripten/cache"
export NODE_PATH="/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}"
