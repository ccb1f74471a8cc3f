#!/usr/bin/env bash
# Lets the autoplay play one stage headless over several seeds, each in a fresh data folder
# (so every run starts from the starter creature at the chosen stage), and prints one line per
# seed and a summary.
#
#   scripts/autoplay-stages.sh [SEEDS] [STAGE] [FRAMES]
#
# SEEDS is a count (seeds 1..SEEDS, default 10) or a list such as "3 7 11"; STAGE is 0-79
# (default 0); FRAMES bounds each run (default 20000). HATCHLING_BIN names the executable
# (default build/bin/hatchling); AUTOPLAY_FLAGS adds flags to each run (e.g.
# --autoplay-omniscient for the all-knowing pilot). The exit code is 0 when every run ended
# cleanly.
set -euo pipefail

seeds=${1:-10}
stage=${2:-0}
frames=${3:-20000}
bin=${HATCHLING_BIN:-build/bin/hatchling}

[[ -x "$bin" ]] || { echo "autoplay-stages: $bin is not built (make build)" >&2; exit 2; }
[[ "$stage" =~ ^[0-9]+$ ]] || { echo "autoplay-stages: STAGE must be a number" >&2; exit 2; }
[[ "$frames" =~ ^[0-9]+$ ]] || { echo "autoplay-stages: FRAMES must be a number" >&2; exit 2; }
if [[ "$seeds" =~ ^[0-9]+$ ]]; then seeds=$(seq 1 "$seeds"); fi
for s in $seeds; do
    [[ "$s" =~ ^[0-9]+$ ]] || { echo "autoplay-stages: seed '$s' is not a number" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One field of the report's "autoplay" object (its last section).
field() {
    sed -n '/"autoplay": {/,/}/p' "$1" | sed -n "s/.*\"$2\": \"\{0,1\}\([^\",]*\)\"\{0,1\},\{0,1\}$/\1/p"
}

runs=0 won=0 lost=0 failed=0 wonFrames=0
for seed in $seeds; do
    runs=$((runs + 1))
    data="$work/data-$seed"
    report="$work/report-$seed.json"
    if ! SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
        "$bin" --headless --data-dir "$data" --stage "$stage" --autoplay --seed "$seed" \
        ${AUTOPLAY_FLAGS:-} --frames "$frames" --report "$report" >"$work/log-$seed.txt" 2>&1; then
        failed=$((failed + 1))
        echo "seed $seed: the run failed; its log:"
        tail -n 20 "$work/log-$seed.txt"
        continue
    fi
    outcome=$(field "$report" outcome)
    played=$(field "$report" frames)
    eaten=$(field "$report" foodEaten)
    echo "seed $seed: $outcome after $played frames, $eaten bites"
    case "$outcome" in
        won) won=$((won + 1)); wonFrames=$((wonFrames + played)) ;;
        lost) lost=$((lost + 1)) ;;
    esac
done

mean=0
((won > 0)) && mean=$((wonFrames / won))
echo "stage $stage: $won of $runs won, $lost lost, $((runs - won - lost - failed)) still running" \
    "at $frames frames, $failed failed; mean frames to a win: $mean"
((failed == 0))
