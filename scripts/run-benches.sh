#!/usr/bin/env bash
# Runs every benchmark executable of a build folder, one after the other.
set -euo pipefail
build=${1:-build}
status=0
for b in "$build"/bin/bench_*; do
  [ -x "$b" ] || continue
  echo "== $(basename "$b")"
  SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
    LP_NUM_THREADS=${LP_NUM_THREADS:-2} "$b" || status=1
done
exit $status
