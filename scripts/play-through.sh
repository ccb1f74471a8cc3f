#!/usr/bin/env bash
# Plays the whole game from an empty data folder through the real executable, headless, with
# input scripts kept in the repository, one run of the executable per leg (the data folder
# carries the creature from one leg to the next, as it does between a person's sessions):
#   1. menu: the egg hatches; body shape: sliders, "Plant", apply; creature editor: legs, an
#      eye and an ability bought and placed, the body painted, undo and redo; finish -> stage 0
#   2. stage 0 won by the autoplay, which then presses "Editor"; played on a small map of grass
#      and bushes (tests/data/play-through/small-stage.txt), so the flow is proven in seconds
#      (STAGE_MAP names another map text; STAGE_MAP= empty plays the stage's own map)
#   3. creature editor -> back to the menu
# After each leg the run's report must show the scene the leg ends in. The exit code is 0 only
# when the flow reached its end; the report of each leg is kept in DATA_DIR/../play-through-N.json.
#
#   scripts/play-through.sh DATA_DIR
#
# HATCHLING_BIN names the executable (default build/bin/hatchling); SEED the runs' seed (each
# leg is seeded, so the whole flow repeats exactly).
set -euo pipefail

[[ $# -eq 1 ]] || { echo "usage: scripts/play-through.sh DATA_DIR" >&2; exit 2; }
data=$1
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${HATCHLING_BIN:-$here/build/bin/hatchling}
data_scripts=$here/tests/data
seed=${SEED:-1}
stage_map=${STAGE_MAP-$data_scripts/play-through/small-stage.txt}
[[ -x "$bin" ]] || { echo "play-through: $bin is not built (make build)" >&2; exit 2; }
if [[ -e "$data" && -n "$(ls -A "$data" 2>/dev/null)" ]]; then
    echo "play-through: $data is not empty; the flow starts from an empty data folder" >&2
    exit 2
fi
mkdir -p "$data"
reports=$(cd "$data/.." && pwd)

# The scene numbers of the report.
menu=0
editor=2
game=3

# The lines of an input script with their frames moved on by an offset: each scene's own script
# counts from the scene's start, and one run goes through several scenes.
shifted() {
    awk -v off="$2" '!/^[[:space:]]*#/ && NF && $2 != "screen" { $1 = $1 + off; print }' "$1"
}

# leg N SCENE ARGS...: runs the executable and checks the scene it ended in (SCENE "any": the
# caller checks).
leg() {
    local n=$1 want=$2
    shift 2
    local report="$reports/play-through-$n.json"
    rm -f "$report"
    if ! SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy} \
        "$bin" --headless --data-dir "$data" --report "$report" "$@" >"$reports/play-through-$n.log" 2>&1; then
        echo "play-through: leg $n: the game failed (see $reports/play-through-$n.log)" >&2
        exit 1
    fi
    [[ "$want" == any ]] && return 0
    local scene
    scene=$(sed -n 's/^  "scene": \([0-9]*\),.*/\1/p' "$report" | head -1)
    if [[ "$scene" != "$want" ]]; then
        echo "play-through: leg $n ended in scene ${scene:-none}, not $want" >&2
        exit 1
    fi
    echo "play-through: leg $n reached scene $want"
}

# The first run's menu hatches the egg by itself; the body-shape editor is up by frame 80 and
# the creature editor by frame 200.
first="$reports/play-through-1.txt"
{
    echo "0 screen 1280 720"
    shifted "$data_scripts/play-through/menu-first-run.txt" 0
    shifted "$data_scripts/body-shape-play.txt" 80
    shifted "$data_scripts/editor-play.txt" 200
} >"$first"
leg 1 $game --seed "$seed" --input-script "$first" --frames 560
[[ -f "$data/0.png" ]] || { echo "play-through: no skin was saved for slot 0" >&2; exit 1; }

# A seeded run repeats exactly, so one seed wins stage 0 every time, in every build.
map_args=()
[[ -n "$stage_map" ]] && map_args=(--map "$stage_map")
leg 2 $editor --stage 0 "${map_args[@]}" --seed "$seed" --autoplay --autoplay-omniscient \
    --autoplay-editor --frames 9000
grep -q '"outcome": "won"' "$reports/play-through-2.json" ||
    { echo "play-through: the autoplay did not win stage 0 with seed $seed" >&2; exit 1; }
echo "play-through: leg 2 won stage 0"

leg 3 $menu --seed "$seed" --editor --input-script "$data_scripts/play-through/editor-to-menu.txt" --frames 60
echo "play-through: the flow reached its end"
