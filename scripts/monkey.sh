#!/usr/bin/env bash
# Random input through the real game: clicks, drags, keys, pad buttons, wheel turns and window
# resizes in every scene (menu, creature editor, body-shape editor, stages, autoplay), each run a
# generated input script on one data folder that the runs share, as a player's. After each run
# the data folder is checked against the record's rules (hatchling-check-store); a run that ends
# badly, reports a sanitizer fault or leaves a broken record has its script, log and data folder
# saved.
#
#   scripts/monkey.sh [RUNS]            20 runs when none is given
#
# BUILD    build folder with hatchling and hatchling-check-store (build; build-asan for the
#          sanitizers)
# SEED     seed of the first run (1); run k uses SEED + k - 1, for its script and the game
# FRAMES   frames per run (900)           OUT   where failing runs are saved ($BUILD/monkey)
set -euo pipefail
cd "$(dirname "$0")/.."

runs=${1:-20}
build=${BUILD:-build}
seed0=${SEED:-1}
frames=${FRAMES:-900}
out=${OUT:-$build/monkey}
game=$build/bin/hatchling
check=$build/bin/hatchling-check-store
for tool in "$game" "$check" "$build/bin/hatchling-sample-record"; do
  [ -x "$tool" ] || { echo "monkey: $tool is not built" >&2; exit 2; }
done
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}

work=$(mktemp -d "${TMPDIR:-/tmp}/hatchling-monkey-XXXXXX")
trap 'rm -rf "$work"' EXIT
data=$work/data
"$build/bin/hatchling-sample-record" --data-dir "$data" --slots 3 Running Jumping >/dev/null 2>&1
mkdir -p "$out"

scenes=("" "--editor" "--body-shape" "--stage 0" "--stage 23" "--stage 79" "--autoplay"
  "--autoplay --autoplay-editor")

# An input script of random events for one run: awk's own random stream, seeded with the run's
# seed (the script is saved with a failure, so it replays whatever awk made it).
make_script() {
  awk -v seed="$1" -v frames="$2" 'BEGIN {
    srand(seed)
    split("up down left right space escape return backspace tab a d w s z y lctrl 1 2 3 4", keys, " ")
    split("A X Y B Back", buttons, " ")
    w = 1280; h = 720
    print "0 screen " w " " h
    for (f = 5; f < frames; f += 1 + int(rand() * 6)) {
      r = rand()
      x = int(rand() * w); y = int(rand() * h)
      if (r < 0.30) {                       # a click
        print f " mouse move " x " " y
        print f " mouse down 0 " x " " y
        print f + 1 " mouse up 0 " x " " y
      } else if (r < 0.45) {                # a drag
        print f " mouse move " x " " y
        print f " mouse down 0 " x " " y
        n = 2 + int(rand() * 8)
        for (k = 1; k <= n; ++k) {
          x = int(rand() * w); y = int(rand() * h)
          print f + k " mouse move " x " " y
        }
        print f + n + 1 " mouse up 0 " x " " y
        f += n + 1
      } else if (r < 0.70) {                # a key
        key = keys[1 + int(rand() * length(keys))]
        print f " key " key " down"
        print f + 1 + int(rand() * 4) " key " key " up"
      } else if (r < 0.78) {                # a pad button
        b = buttons[1 + int(rand() * length(buttons))]
        print f " button " b " down"
        print f + 1 " button " b " up"
      } else if (r < 0.86) {                # a stick
        print f " axis " (rand() < 0.5 ? "Horizontal" : "Vertical") " " sprintf("%.2f", rand() * 2 - 1)
      } else if (r < 0.93) {                # a wheel turn
        print f " wheel 0 " (rand() < 0.5 ? -1 : 1)
      } else if (r < 0.96) {                # a touch
        print f " touch 0 down " x " " y
        print f + 2 " touch 0 move " int(rand() * w) " " int(rand() * h)
        print f + 3 " touch 0 up " int(rand() * w) " " int(rand() * h)
      } else {                              # a resize, now and then to an odd shape
        w = 320 + int(rand() * 2240); h = 240 + int(rand() * 1200)
        print f " screen " w " " h
      }
    }
  }' | sort -s -n -k1,1
}

failed=0
for ((k = 0; k < runs; ++k)); do
  seed=$((seed0 + k))
  scene=${scenes[$((seed % ${#scenes[@]}))]}
  script=$work/run-$seed.txt
  make_script "$seed" "$frames" >"$script"
  log=$work/run-$seed.log
  problem=""
  # shellcheck disable=SC2086 # the scene is words on purpose
  if ! timeout 300 "$game" --headless --seed "$seed" --frames "$frames" --data-dir "$data" \
      $scene --input-script "$script" >"$log" 2>&1; then
    problem="the game ended badly"
  elif grep -q -E "runtime error|Sanitizer|Assertion" "$log"; then
    problem="a sanitizer fault"
  elif ! "$check" --data-dir "$data" >>"$log" 2>&1; then
    problem="the record breaks its rules"
  fi
  if [ -n "$problem" ]; then
    failed=$((failed + 1))
    keep=$out/failed-$seed
    rm -rf "$keep" && mkdir -p "$keep"
    cp "$script" "$log" "$keep/" && cp -r "$data" "$keep/data"
    echo "monkey: run $seed (${scene:-menu}): $problem; kept in $keep" >&2
    grep -m3 -E "runtime error|Sanitizer|check-store" "$log" >&2 || tail -3 "$log" >&2
    # The next runs start again from a sound folder.
    rm -rf "$data"
    "$build/bin/hatchling-sample-record" --data-dir "$data" --slots 3 Running Jumping >/dev/null 2>&1
  fi
done
echo "monkey: $runs runs of $frames frames, $failed failed"
[ "$failed" -eq 0 ]
