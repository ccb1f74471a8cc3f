#!/usr/bin/env bash
# A long run of the real game under the sanitizers, headless: the autoplay plays stage after
# stage (Next or Restart at each end) in one process for about MINUTES minutes while its memory is
# sampled each minute. It fails on a
# sanitizer report (a leak at the end included) or when the memory grows by more than 10 % from
# the first sample after the warm-up to the last.
#
#   scripts/soak.sh [MINUTES]            10 minutes when none is given
#
# BUILD   the sanitizer build (build-asan)          SEED   the run's seed (1)
# STAGE   the stage to start at (0)                 WARMUP minutes before the baseline sample
#                                                          (2, or 1 for runs under 4 minutes)
# The log, the samples and the game's report are kept in $BUILD/soak/.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-10}
build=${BUILD:-build-asan}
game=$build/bin/hatchling
[ -x "$game" ] || { echo "soak: $game is not built" >&2; exit 2; }
warmup=${WARMUP:-$((minutes < 4 ? 1 : 2))}
((minutes > warmup)) || { echo "soak: MINUTES must exceed the warm-up ($warmup)" >&2; exit 2; }
out=$build/soak
mkdir -p "$out"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

data=$(mktemp -d "${TMPDIR:-/tmp}/hatchling-soak-XXXXXX")
trap 'rm -rf "$data"' EXIT
log=$out/soak.log
samples=$out/memory.txt
: >"$samples"
args=(--headless --seed "${SEED:-1}" --stage "${STAGE:-0}" --autoplay --autoplay-next
  --data-dir "$data/data" --report "$out/report.json")
# The run ends by its frame count, so the game quits as a player's would and the leak check runs
# at its end: a short run first tells how many frames a minute holds here.
start=$(date +%s%N)
"$game" "${args[@]}" --frames 3000 >"$log" 2>&1 || true
per_minute=$((3000 * 60000000000 / ($(date +%s%N) - start + 1)))
rm -rf "$data/data"
"$game" "${args[@]}" --frames $((per_minute * minutes)) >"$log" 2>&1 &
pid=$!

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || echo 0; }
for ((m = 1; m <= minutes; ++m)); do
  sleep 60
  kill -0 "$pid" 2>/dev/null || break
  echo "$m $(rss)" | tee -a "$samples"
done
# A few minutes for the end and the leak check over a sanitizer build's memory.
for ((s = 0; s < 600 && $(kill -0 "$pid" 2>/dev/null && echo 1 || echo 0); ++s)); do sleep 1; done
if kill -0 "$pid" 2>/dev/null; then
  echo "soak: the game did not end; stopped" >&2
  kill -9 "$pid" 2>/dev/null || true
fi
status=0
wait "$pid" || status=$?

failed=0
if grep -q -E "runtime error|Sanitizer" "$log"; then
  echo "soak: a sanitizer report (see $log):" >&2
  grep -m5 -E "runtime error|SUMMARY|Sanitizer" "$log" >&2
  failed=1
elif [ "$status" -ne 0 ]; then
  echo "soak: the game ended with status $status (see $log)" >&2
  failed=1
fi
baseline=$(awk -v w="$warmup" '$1 == w { print $2 }' "$samples")
last=$(awk -v w="$warmup" '$1 > w && $2 > peak { peak = $2 } END { print peak }' "$samples")
if [ -z "$baseline" ] || [ -z "$last" ]; then
  echo "soak: too few memory samples" >&2
  failed=1
elif ((last * 10 > baseline * 11)); then
  echo "soak: memory grew from $baseline kB (minute $warmup) to a peak of $last kB" >&2
  failed=1
fi
echo "soak: $minutes minute(s); memory ${baseline:-?} kB after the warm-up, peak ${last:-?} kB after it; $([ $failed = 0 ] && echo flat, no report || echo FAILED)"
exit $failed
