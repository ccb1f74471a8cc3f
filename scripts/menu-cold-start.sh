#!/usr/bin/env bash
# Times the game's cold start to its menu with a full gallery: a data folder with the sample
# creature in 20 slots, then `hatchling --headless --frames 1` (process start to the end of the
# first frame, the first that takes input) over several runs, each a new process.
#
#   scripts/menu-cold-start.sh [RUNS]
#
# RUNS defaults to 9 (one more run first warms the disk cache and is not counted). Prints each
# run's wall seconds, then the minimum, median and maximum. HATCHLING_BIN_DIR names the folder
# of hatchling and hatchling-sample-record (default build/bin). Exit code 0 when every run ended
# well; the goal (0.5 s) is printed next to the median, never judged.
set -euo pipefail

runs=${1:-9}
[[ "$runs" =~ ^[1-9][0-9]*$ ]] || { echo "menu-cold-start: RUNS must be a whole number from 1" >&2; exit 2; }
bin=${HATCHLING_BIN_DIR:-build/bin}
for tool in hatchling hatchling-sample-record; do
    [[ -x "$bin/$tool" ]] || { echo "menu-cold-start: $bin/$tool is not built (make build)" >&2; exit 2; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/hatchling-sample-record" --data-dir "$work/data" --slots 20 Running Wing >/dev/null 2>&1
mkdir -p "$work/config"

start() {
    XDG_CONFIG_HOME="$work/config" SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} \
        SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} LP_NUM_THREADS=${LP_NUM_THREADS:-2} \
        "$bin/hatchling" --headless --data-dir "$work/data" --frames 1 >/dev/null 2>&1
}

start  # warm-up
times=()
for ((i = 1; i <= runs; i++)); do
    t0=$(date +%s%N)
    start || { echo "menu-cold-start: run $i failed" >&2; exit 1; }
    t1=$(date +%s%N)
    s=$(awk -v ns=$((t1 - t0)) 'BEGIN { printf "%.3f", ns / 1e9 }')
    times+=("$s")
    echo "run $i: $s s"
done
printf '%s\n' "${times[@]}" | sort -n | awk '
    { v[NR] = $1 }
    END {
        m = (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "cold start to the menu, 20 creatures: min %.3f s, median %.3f s, max %.3f s (goal 0.5 s)\n", v[1], m, v[NR]
    }'
