#!/usr/bin/env bash
# Takes pictures of the abilities' effects through the real executable, offscreen: the sonar
# panel, a web on the ground, an air bomb going off and spikes in flight. The creature (the
# built-in sample with Sonar, Cobweb, Shooting and AirBomb on buttons 1-4) plays stage 1 with
# seed 2 in a data folder of its own; each picture is the last frame of one scripted run.
#
#   scripts/ability-pictures.sh OUTDIR
#
# Writes OUTDIR/sonar.png, web.png, bomb.png and spikes.png. HATCHLING_BIN_DIR names the folder
# of hatchling and hatchling-sample-record (default build/bin). Exit code 0 when every picture
# was written.
set -euo pipefail

out=${1:?usage: ability-pictures.sh OUTDIR}
bin=${HATCHLING_BIN_DIR:-build/bin}
for tool in hatchling hatchling-sample-record; do
    [[ -x "$bin/$tool" ]] || { echo "ability-pictures: $bin/$tool is not built (make build)" >&2; exit 2; }
done
mkdir -p "$out"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$bin/hatchling-sample-record" --data-dir "$work/data" Sonar Cobweb Shooting AirBomb

# picture NAME FRAMES SCRIPT: runs FRAMES frames of SCRIPT (input script lines) and keeps the
# last one as OUTDIR/NAME.png.
picture() {
    printf '%b' "$3" > "$work/$1.txt"
    SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
        "$bin/hatchling" --data-dir "$work/data" --seed 2 --stage 0 --frames "$2" \
        --input-script "$work/$1.txt" --screenshot "$out/$1.png" > "$work/$1.log" 2>&1 || {
        echo "ability-pictures: $1 failed:" >&2
        cat "$work/$1.log" >&2
        exit 1
    }
    [[ -s "$out/$1.png" ]] || { echo "ability-pictures: $1.png was not written" >&2; exit 1; }
    echo "$out/$1.png"
}

# Three seconds into the sonar: the danger icons at the screen's edge, clear of the HUD.
picture sonar 130 '40 key 1 down\n42 key 1 up\n'
# A web laid, then the creature walks on so the web shows whole.
picture web 80 '40 key 2 down\n42 key 2 up\n45 key down down\n70 key down up\n'
# A tenth of a second after the shot: the spike halfway to the screen's edge.
picture spikes 48 '40 key 3 down\n42 key 3 up\n'
# The bomb laid, the creature steps away, the bomb blown; the burst at its widest.
picture bomb 82 '40 key 4 down\n42 key 4 up\n45 key down down\n60 key down up\n75 key 4 down\n77 key 4 up\n'
