#!/usr/bin/env bash
# Kills the real game (SIGKILL) at random moments of its four save paths, then starts it again and
# checks that no creature was lost or torn: the creature editor's finish, the menu's removal, the
# body-shape editor's Next, and start-up's recovery of a damaged store from its backup. After each
# kill one start-up finishes what the kill interrupted; then the data folder must keep the record's
# rules (hatchling-check-store) and hold as many creatures as before (one fewer, or as many, after
# a removal; for the first two paths one more is allowed when a new creature was saved).
#
#   scripts/kill-test.sh [ROUNDS]        40 rounds when none is given, spread over the four paths
#
# BUILD  build folder (build)     SEED  random seed of the kill moments (1)
# OUT    where the data folders of failed rounds are kept ($BUILD/kill-test)
set -euo pipefail
cd "$(dirname "$0")/.."

rounds=${1:-40}
build=${BUILD:-build}
out=${OUT:-$build/kill-test}
game=$build/bin/hatchling
check=$build/bin/hatchling-check-store
for tool in "$game" "$check" "$build/bin/hatchling-sample-record"; do
  [ -x "$tool" ] || { echo "kill-test: $tool is not built" >&2; exit 2; }
done
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LP_NUM_THREADS=${LP_NUM_THREADS:-2} ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=0}
RANDOM=${SEED:-1}

work=$(mktemp -d "${TMPDIR:-/tmp}/hatchling-kill-XXXXXX")
trap 'rm -rf "$work"' EXIT
# Three creatures, the first-run window seen (so the menu's removal script finds the gallery).
template=$work/template
"$build/bin/hatchling-sample-record" --data-dir "$template" --slots 3 Running >/dev/null 2>&1
"$game" --headless --frames 3 --data-dir "$template" >/dev/null 2>&1
mkdir -p "$out"

data=tests/data
paths=(finish removal next recovery)
args_of() {
  case $1 in
    finish) echo "--headless --seed 5 --frames 330 --editor --input-script $data/editor-play.txt" ;;
    removal) echo "--headless --seed 5 --frames 130 --input-script $data/menu-remove.txt" ;;
    next) echo "--headless --seed 5 --frames 90 --body-shape --input-script $data/body-shape-play.txt" ;;
    recovery) echo "--headless --seed 5 --frames 5" ;;
  esac
}
# The store damaged the way start-up must recover from: emptied, or cut in half.
damage() {
  local store=$1/store.db
  rm -f "$store-wal" "$store-shm"
  if ((RANDOM % 2)); then : >"$store"; else truncate -s $(($(stat -c %s "$store") / 2)) "$store"; fi
}

# How long each path runs undisturbed, in milliseconds: kills fall in the whole run, more of them
# in its last part, where the saves are.
declare -A length
for path in "${paths[@]}"; do
  rm -rf "$work/d" && cp -r "$template" "$work/d"
  [ "$path" = recovery ] && damage "$work/d"
  start=$(date +%s%N)
  # shellcheck disable=SC2046
  "$game" $(args_of "$path") --data-dir "$work/d" >/dev/null 2>&1 || true
  length[$path]=$((($(date +%s%N) - start) / 1000000))
done

failed=0
for ((round = 0; round < rounds; ++round)); do
  path=${paths[$((round % 4))]}
  d=$work/round
  rm -rf "$d" && cp -r "$template" "$d"
  [ "$path" = recovery ] && damage "$d"
  before=3
  total=${length[$path]}
  if ((RANDOM % 3)); then
    delay=$((total / 2 + RANDOM % (total / 2 + 1)))
  else
    delay=$((RANDOM % (total + 1)))
  fi
  # shellcheck disable=SC2046
  "$game" $(args_of "$path") --data-dir "$d" >/dev/null 2>&1 &
  pid=$!
  sleep "$(printf '%d.%03d' $((delay / 1000)) $((delay % 1000)))"
  kill -9 "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  # The next start finishes or undoes what was interrupted.
  problem=""
  if ! "$game" --headless --frames 2 --data-dir "$d" >"$work/restart.log" 2>&1; then
    problem="the next start failed"
  elif ! report=$("$check" --data-dir "$d" --slots 2>&1); then
    problem="the record breaks its rules: $report"
  else
    after=$(echo "$report" | tail -1)
    case $path in
      removal) ok=$((after == before || after == before - 1)) ;;
      finish | next) ok=$((after == before || after == before + 1)) ;;
      recovery) ok=$((after == before)) ;;
    esac
    [ "$ok" = 1 ] || problem="$before creatures before, $after after"
  fi
  if [ -n "$problem" ]; then
    failed=$((failed + 1))
    rm -rf "$out/round-$round" && cp -r "$d" "$out/round-$round"
    echo "kill-test: round $round ($path, killed after ${delay} ms): $problem; kept in $out/round-$round" >&2
  fi
done
echo "kill-test: $rounds rounds over ${paths[*]}, $failed failed"
[ "$failed" -eq 0 ]
