#!/usr/bin/env bash
# `make web`: the wasm libraries (once), then the game for the browser into $WEB_BUILD/site:
# index.html, hatchling.js, hatchling.wasm and hatchling.data (the maps and the font).
set -euo pipefail
cd "$(dirname "$0")/.."
WEB_BUILD="${WEB_BUILD:-build-web}"
JOBS="${JOBS:-4}"
export WEB_BUILD JOBS
bash scripts/build-web-deps.sh
source scripts/web-env.sh
if [ ! -f "$WEB_BUILD/game/build.ninja" ]; then
  emcmake cmake -S . -B "$WEB_BUILD/game" -G Ninja -DCMAKE_BUILD_TYPE=Release \
    -DHATCHLING_WEB_DEPS="$WEB_BUILD/deps" -DHATCHLING_WEB_SITE="$WEB_BUILD/site"
fi
cmake --build "$WEB_BUILD/game" -j "$JOBS"
echo "web: the game is in $WEB_BUILD/site (make web-serve serves it)"
