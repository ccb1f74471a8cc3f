#!/usr/bin/env bash
# A long run of the real game under the sanitizers, headless: the autoplay plays stage after
# stage (Next or Restart at each end) in one process for MINUTES minutes while its memory is
# sampled each minute; then it is stopped with SIGTERM, which ends the run as a player's quit
# does, so the leak check runs at its end. It fails on a sanitizer report (a leak at the end
# included), on any other end than that stop, or when the memory grows by more than 10 % from
# the minute that ends the warm-up to the highest minute after it (a minute's median reading),
# whether the resident size or, where gdb is at hand, the game's live heap.
#
#   scripts/soak.sh [MINUTES]            10 minutes when none is given
#
# BUILD   the sanitizer build (build-asan)          SEED   the run's seed (1)
# STAGE   the stage to start at (0)                 WARMUP minutes before the baseline sample
#                                                          (5; 2 under 20 minutes, 1 under 4)
# The log, the samples and the game's report are kept in $BUILD/soak/: memory.txt has a line a
# minute, "minute median lowest highest live" of its six resident-size readings and the median
# of its live-heap readings ("-" without gdb), in kB; readings.txt has every reading.
#
# What the samples measure: the sanitizer holds freed memory back in a quarantine to catch use
# after free (256 MB by default) and keeps what its size classes once held, so with its defaults
# the resident size mostly tells how full the quarantine is and what the busiest moment needed.
# The soak bounds the quarantine (32 MB, filled within the first seconds, well inside the
# warm-up) and has freed pages handed back to the system each second, so the resident size
# follows the game's own heap; a bigger ASAN_OPTIONS given from outside replaces all of this.
# Even so the resident size is mostly the sanitizer's shadow, the quarantine, the program and
# the GL driver, with the game's heap a sixth of it; so where gdb is installed each reading also
# asks the sanitizer, through gdb, how many bytes the game holds allocated (a pause of under a
# second), and that live heap is held to the same 10 %.
# In the first minutes the sanitizer build also holds some 35 MB that it hands back between
# minute 2 and 5 (the optimised build shows no such bump): a long soak's baseline is taken after
# that, so the check starts from what the game settles at rather than from the bump.
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1:-10}
build=${BUILD:-build-asan}
game=$build/bin/hatchling
[ -x "$game" ] || { echo "soak: $game is not built" >&2; exit 2; }
warmup=${WARMUP:-$((minutes < 4 ? 1 : minutes < 20 ? 2 : 5))}
((minutes > warmup)) || { echo "soak: MINUTES must exceed the warm-up ($warmup)" >&2; exit 2; }
out=$build/soak
mkdir -p "$out"
export SDL_VIDEODRIVER=${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=${SDL_AUDIODRIVER:-dummy}
export LP_NUM_THREADS=${LP_NUM_THREADS:-2}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:quarantine_size_mb=32:thread_local_quarantine_size_kb=256:allocator_release_to_os_interval_ms=1000}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}

data=$(mktemp -d "${TMPDIR:-/tmp}/hatchling-soak-XXXXXX")
trap 'rm -rf "$data"' EXIT
log=$out/soak.log
samples=$out/memory.txt
: >"$samples"
# The frame count only keeps the fixed time step of a counted run: the clock ends the run.
"$game" --headless --seed "${SEED:-1}" --stage "${STAGE:-0}" --autoplay --autoplay-next \
  --data-dir "$data/data" --report "$out/report.json" --frames 100000000 >"$log" 2>&1 &
pid=$!

rss() { awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null; }
live() {
  command -v gdb >/dev/null || return 0
  timeout 60 gdb -p "$pid" -batch -nx \
    -ex 'call (unsigned long)__sanitizer_get_current_allocated_bytes()' 2>/dev/null |
    awk '/^\$1 = / { print int($3 / 1024) }'
}
median() { sort -n | awk '{ v[NR] = $1 } END { if (NR) print int((v[int((NR + 1) / 2)] + v[int(NR / 2) + 1]) / 2) }'; }
# Six readings a minute; the minute's figure is their median, so one busy moment (a stage being
# built, say) is not taken for growth, while a leak, which lifts every reading, still is. The
# readings are kept too.
: >"$out/readings.txt"
for ((m = 1; m <= minutes; ++m)); do
  sizes=() heaps=()
  for ((k = 0; k < 6; ++k)); do
    sleep 10
    r=$(rss) || true
    [ -n "$r" ] || break 2
    h=$(live) || true
    sizes+=("$r")
    [ -z "$h" ] || heaps+=("$h")
    echo "$m $r ${h:--}" >>"$out/readings.txt"
  done
  sorted=($(printf '%s\n' "${sizes[@]}" | sort -n))
  heap=$( ((${#heaps[@]})) && printf '%s\n' "${heaps[@]}" | median || echo -)
  echo "$m $(printf '%s\n' "${sizes[@]}" | median) ${sorted[0]} ${sorted[5]} $heap" | tee -a "$samples"
done
stopped=0
if kill -TERM "$pid" 2>/dev/null; then
  stopped=1
  # A few minutes for the end and the leak check over a sanitizer build's memory.
  for ((s = 0; s < 600 && $(kill -0 "$pid" 2>/dev/null && echo 1 || echo 0); ++s)); do sleep 1; done
  if kill -0 "$pid" 2>/dev/null; then
    echo "soak: the game did not end after SIGTERM; killed" >&2
    kill -9 "$pid" 2>/dev/null || true
  fi
fi
status=0
wait "$pid" || status=$?

failed=0
if grep -q -E "runtime error|Sanitizer" "$log"; then
  echo "soak: a sanitizer report (see $log):" >&2
  grep -m5 -E "runtime error|SUMMARY|Sanitizer" "$log" >&2
  failed=1
elif [ "$stopped" = 0 ]; then
  echo "soak: the game ended on its own before the last minute, with status $status (see $log)" >&2
  failed=1
elif [ "$status" -ne 143 ]; then
  # 128 + SIGTERM is the game's answer to the stop; anything else is a fault.
  echo "soak: the game ended with status $status, not as stopped (see $log)" >&2
  failed=1
fi
# Growth of column c from the warm-up's last minute to the highest minute after it.
grown() {
  local c=$1 what=$2 base peak
  base=$(awk -v w="$warmup" -v c="$c" '$1 == w && $c != "-" { print $c }' "$samples")
  peak=$(awk -v w="$warmup" -v c="$c" '$1 > w && $c != "-" && $c > p { p = $c } END { print p }' "$samples")
  summary+=" $what ${base:-?} kB after the warm-up, peak ${peak:-?} kB after it;"
  if [ -z "$base" ] || [ -z "$peak" ]; then
    return 1
  elif ((peak * 10 > base * 11)); then
    echo "soak: the $what grew from $base kB (minute $warmup) to a peak of $peak kB" >&2
    failed=1
  fi
}
summary=""
if ! grown 2 "resident size"; then
  echo "soak: too few memory samples" >&2
  failed=1
fi
if awk '$5 != "-" { found = 1 } END { exit !found }' "$samples"; then
  grown 5 "live heap" || { echo "soak: too few live-heap samples" >&2; failed=1; }
fi
echo "soak: $minutes minute(s);$summary $([ $failed = 0 ] && echo flat, no report || echo FAILED)"
exit $failed
