#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang-16 and libFuzzer (ASan + UBSan) in build-fuzz/ and
# runs each for FUZZ_SECONDS seconds. First every saved crash of fuzz/crashes/<target>/ is run
# once, so a fault that was found stays fixed.
#
#   scripts/fuzz.sh [target...]      all targets when none is named
#   scripts/fuzz.sh --build          only builds them (CI builds while it tests, fuzzes later)
#
# FUZZ_SECONDS  seconds per target (60)        FUZZ_JOBS   targets fuzzed at once (1)
# FUZZ_BUILD    build folder (build-fuzz)      JOBS        build jobs (all cores)
# FUZZ_ARGS     more libFuzzer flags, e.g. "-seed=1"
#
# New inputs go to $FUZZ_BUILD/corpus/<target>/ (the seeds in fuzz/corpus/ stay as committed);
# crashes, leaks and timeouts to $FUZZ_BUILD/artifacts/<target>/, logs to $FUZZ_BUILD/logs/.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${FUZZ_SECONDS:-60}
build=${FUZZ_BUILD:-build-fuzz}
parallel=${FUZZ_JOBS:-1}
jobs=${JOBS:-$(nproc)}
read -r -a extra <<<"${FUZZ_ARGS:-}"

# A unity build: most of the build's time goes to the same headers again and again, and CI has
# two cores for all of it. Line tables (-g1) are all a sanitizer's report needs.
if [ ! -f "$build/build.ninja" ]; then
  CC=clang-16 CXX=clang++-16 cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_UNITY_BUILD=ON -DHATCHLING_FUZZ=ON \
    -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" -DCMAKE_C_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG"
fi
cmake --build "$build" -j "$jobs" --target fuzzers
[ "${1:-}" = --build ] && exit 0

if [ $# -gt 0 ]; then
  targets=("$@")
else
  targets=()
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi

# Leaks count as faults.
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1}
mkdir -p "$build/logs"
rm -f "$build/logs/reruns.log"

replay() {
  local t=$1 bin=$build/bin/fuzz_$1
  local crashes=(fuzz/crashes/"$t"/*)
  [ -e "${crashes[0]}" ] || return 0
  if ! HATCHLING_RERUN_LOG=$build/logs/reruns.log scripts/run-under-leak-check.sh \
    "$bin" -runs=1 "${crashes[@]}" >"$build/logs/$t.replay.log" 2>&1; then
    echo "fuzz $t: a saved crash still fails (see $build/logs/$t.replay.log)"
    grep -m2 -E '^(SUMMARY|fuzz check failed)|Running: ' "$build/logs/$t.replay.log" | tail -2 || true
    return 1
  fi
}

run() {
  local t=$1 bin=$build/bin/fuzz_$1
  local corpus=$build/corpus/$t artifacts=$build/artifacts/$t
  mkdir -p "$corpus" "$artifacts"
  local dict=()
  [ -f "fuzz/dict/$t.dict" ] && dict=("-dict=fuzz/dict/$t.dict")
  # One input that runs for 25 s is kept as a timeout. A run whose leak checker broke down,
  # which says nothing of the target, is run once more.
  HATCHLING_RERUN_LOG=$build/logs/reruns.log scripts/run-under-leak-check.sh \
    "$bin" -max_total_time="$seconds" -timeout=25 -print_final_stats=1 \
    -artifact_prefix="$artifacts/" "${dict[@]}" "${extra[@]}" "$corpus" "fuzz/corpus/$t" \
    >"$build/logs/$t.log" 2>&1
}

# One line per target from libFuzzer's final statistics.
summary() {
  local t=$1 status=$2 log=$build/logs/$1.log
  local runs rate
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log" | tail -1)
  if [ -z "$runs" ]; then  # -fork=N prints no final statistics, only its progress lines
    read -r runs rate < <(sed -n 's/^#\([0-9]*\): cov.* time: \([0-9]*\)s.*/\1 \2/p' "$log" |
      tail -1 | awk '{ if ($2 > 0) print $1, int($1 / $2) }') || true
  fi
  printf 'fuzz %-14s %-6s %10s runs %8s execs/s\n' "$t" "$status" "${runs:-?}" "${rate:-?}"
  if [ "$status" != ok ]; then
    grep -m3 -E '^(==[0-9]+==ERROR|SUMMARY|fuzz check failed|ALARM|.*runtime error)' "$log" || true
    grep -m1 -E 'Test unit written to' "$log" || true
  fi
}

failed=0
bad=()
for t in "${targets[@]}"; do
  [ -x "$build/bin/fuzz_$t" ] || { echo "fuzz: no target $t"; exit 2; }
  replay "$t" || { failed=1; bad+=("$t"); }
done

pending=()
finish() {
  local t=$1 status=ok
  [ -f "$build/logs/$t.rc" ] && [ "$(cat "$build/logs/$t.rc")" = 0 ] || status=FAILED
  if [ "$status" != ok ]; then
    failed=1
    [[ " ${bad[*]} " == *" $t "* ]] || bad+=("$t")
  fi
  summary "$t" "$status"
}
for t in "${targets[@]}"; do
  rm -f "$build/logs/$t.rc"
  (
    rc=0
    run "$t" || rc=$?
    echo "$rc" >"$build/logs/$t.rc"
  ) &
  pending+=("$t")
  if [ ${#pending[@]} -ge "$parallel" ]; then
    wait
    for p in "${pending[@]}"; do finish "$p"; done
    pending=()
  fi
done
wait
for p in "${pending[@]}"; do finish "$p"; done

if [ -s "$build/logs/reruns.log" ]; then
  echo "fuzz: the leak checker broke down in $(wc -l <"$build/logs/reruns.log") run(s), each run once more:"
  cut -d' ' -f1 "$build/logs/reruns.log"
fi
echo "fuzz: $((${#targets[@]} - ${#bad[@]})) passed, ${#bad[@]} failed"
if [ "$failed" -ne 0 ]; then
  echo "fuzz: faults in ${bad[*]}; the inputs are under $build/artifacts/ and fuzz/crashes/"
  exit 1
fi
