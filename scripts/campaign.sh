#!/usr/bin/env bash
# Plays the whole campaign headless from an empty data folder through the real executable, the
# computer at the controls throughout:
#   the first run's menu and the egg, the body shape (input scripts of tests/data), then for
#   every stage try one run of the executable that starts in the creature editor, where the
#   autoplay spends the points by its shop strategy and presses Finish, and plays the stage
#   (taking the revival the game offers); a lost stage is tried again, up to MAX_TRIES times.
# One run per try keeps each try on its own seed (SEED*100000 + stage*100 + try), so any try
# can be played again alone, and a run that dies costs one try, not the campaign.
#
# One JSON line per stage try goes to stdout (and to DATA_DIR.runs/campaign.jsonl): seed,
# stage (0-79), try, seed of the try, outcome (won, lost, timeout or failed), frames, cause of
# death, points before and after the editor, what was bought, health, speed and size at the
# end. The exit code is 0 only when the last stage (79) is won.
#
#   scripts/campaign.sh DATA_DIR SEED [MAX_TRIES]
#
# HATCHLING_BIN names the executable (default build/bin/hatchling); FRAMES bounds each try
# (default 36000, twenty minutes of play); FIRST_STAGE and LAST_STAGE play a part of it
# (FIRST_STAGE needs a data folder of an earlier campaign).
set -euo pipefail

[[ $# -ge 2 && $# -le 3 ]] || { echo "usage: scripts/campaign.sh DATA_DIR SEED [MAX_TRIES]" >&2; exit 2; }
data=$1
seed=$2
tries=${3:-3}
here=$(cd "$(dirname "$0")/.." && pwd)
bin=${HATCHLING_BIN:-$here/build/bin/hatchling}
frames=${FRAMES:-36000}
last=${LAST_STAGE:-79}
first=${FIRST_STAGE:-0}
[[ "$seed" =~ ^[0-9]+$ && "$seed" -lt 40000 ]] || { echo "campaign: SEED must be a number below 40000" >&2; exit 2; }
[[ "$tries" =~ ^[1-9][0-9]*$ && "$tries" -le 99 ]] || { echo "campaign: MAX_TRIES must be 1 to 99" >&2; exit 2; }
[[ "$frames" =~ ^[0-9]+$ ]] || { echo "campaign: FRAMES must be a number" >&2; exit 2; }
[[ "$first" =~ ^[0-9]+$ && "$last" =~ ^[0-9]+$ && "$last" -le 79 ]] || { echo "campaign: bad FIRST_STAGE or LAST_STAGE" >&2; exit 2; }
[[ -x "$bin" ]] || { echo "campaign: $bin is not built (make build)" >&2; exit 2; }
command -v python3 >/dev/null || { echo "campaign: python3 is needed to read the reports" >&2; exit 2; }
if [[ "$first" -eq 0 && -e "$data" && -n "$(ls -A "$data" 2>/dev/null)" ]]; then
    echo "campaign: $data is not empty; the campaign starts from an empty data folder" >&2
    exit 2
fi
mkdir -p "$data"
runs="$data.runs"
mkdir -p "$runs"
log="$runs/campaign.jsonl"
[[ "$first" -eq 0 ]] && : >"$log"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}

# The lines of an input script with their frames moved on by an offset.
shifted() {
    awk -v off="$2" '!/^[[:space:]]*#/ && NF && $2 != "screen" { $1 = $1 + off; print }' "$1"
}

if [[ "$first" -eq 0 ]]; then
    # The first run: the steering choice, the egg, the body shape; it ends in the editor.
    script="$runs/first-run.txt"
    {
        echo "0 screen 1280 720"
        shifted "$here/tests/data/play-through/menu-first-run.txt" 0
        shifted "$here/tests/data/body-shape-play.txt" 80
    } >"$script"
    "$bin" --headless --data-dir "$data" --seed "$seed" --input-script "$script" --frames 200 \
        --report "$runs/first-run.json" >"$runs/first-run.log" 2>&1 ||
        { echo "campaign: the first run failed (see $runs/first-run.log)" >&2; exit 1; }
    grep -q '^  "scene": 2,' "$runs/first-run.json" ||
        { echo "campaign: the first run did not reach the creature editor" >&2; exit 1; }
fi

# Causes of the defeats so far, handed to the editor's strategy (comma-separated).
defeats=""
[[ -f "$runs/defeats" ]] && defeats=$(cat "$runs/defeats")

# line REPORT STAGE TRY TRYSEED RC: prints the try's JSON line and its outcome on the last line.
line() {
    python3 - "$@" "$seed" <<'EOF'
import json, sys
report, stage, attempt, tryseed, rc, seed = sys.argv[1:7]
try:
    with open(report) as f:
        r = json.load(f)
except (OSError, ValueError):
    r = {}
st = r.get("stage") or {}
ap = r.get("autoplay") or {}
pl = r.get("player") or {}
shop = ap.get("editor") or {}
outcome = st.get("outcome")
if rc != "0" or not r:
    outcome = "failed"
elif outcome == "playing" or outcome is None:
    outcome = "timeout"
cause = st.get("defeatCause") if outcome != "won" else None
if outcome == "lost" and not cause:
    cause = "unknown"
out = {
    "seed": int(seed), "stage": int(stage), "try": int(attempt), "trySeed": int(tryseed),
    "stagePlayed": st.get("stage"), "outcome": outcome, "frames": ap.get("frames"),
    "cause": cause, "by": st.get("defeatBy") if outcome != "won" else None,
    "poisoned": ap.get("poisonedAtEnd"), "revivals": ap.get("revivals"),
    "dna": st.get("DNA"), "pointsBefore": shop.get("pointsBefore"),
    "pointsAfter": shop.get("pointsAfter"), "bought": shop.get("bought", []),
    "refused": shop.get("refused", []), "health": pl.get("health"),
    "maxHealth": pl.get("maxHealth"), "speed": pl.get("speed"), "size": pl.get("size"),
    "sizeLevel": pl.get("pertitentSize"), "abilities": pl.get("abilities", []),
}
print(json.dumps(out))
causes = []
if outcome == "lost":
    if ap.get("poisonedAtEnd") or "poison" in str(cause).lower():
        causes.append("poison")
    if cause and cause != "unknown":
        causes.append(str(cause).replace(",", " "))
print(outcome + " " + ",".join(causes))
EOF
}

stage=$first
while [[ "$stage" -le "$last" ]]; do
    won=0
    for ((try = 1; try <= tries; try++)); do
        tryseed=$((seed * 100000 + stage * 100 + try))
        report="$runs/stage-$stage-try-$try.json"
        rm -f "$report"
        args=(--headless --data-dir "$data" --seed "$tryseed" --editor --autoplay --autoplay-revive
              --frames "$frames" --report "$report")
        [[ -n "$defeats" ]] && args+=(--autoplay-defeats "$defeats")
        rc=0
        "$bin" "${args[@]}" >"$runs/stage-$stage-try-$try.log" 2>&1 || rc=$?
        out=$(line "$report" "$stage" "$try" "$tryseed" "$rc")
        json=$(head -n 1 <<<"$out")
        read -r outcome causes <<<"$(tail -n 1 <<<"$out")"
        echo "$json"
        echo "$json" >>"$log"
        echo "campaign: seed $seed stage $stage try $try: $outcome" >&2
        if [[ -n "${causes:-}" ]]; then
            IFS=, read -r -a list <<<"$causes"
            for c in "${list[@]}"; do
                [[ ",$defeats," == *",$c,"* ]] || defeats=${defeats:+$defeats,}$c
            done
            echo "$defeats" >"$runs/defeats"
        fi
        if [[ "$outcome" == won ]]; then
            won=1
            break
        fi
    done
    if [[ $won -eq 0 ]]; then
        echo "campaign: seed $seed ended at stage $stage after $tries tries" >&2
        exit 1
    fi
    stage=$((stage + 1))
done
if [[ "$last" -eq 79 ]]; then
    echo "campaign: seed $seed won every stage" >&2
else
    echo "campaign: seed $seed won stages $first to $last" >&2
fi
exit 0
