#!/usr/bin/env bash
# The launcher of the sanitizer build's tests: which runs it takes again, and which it lets stand.
set -uo pipefail
launcher="$(dirname "$0")/../../scripts/run-under-leak-check.sh"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failed=0

# A stand-in test: each run appends to $work/runs; $1 says what its first run does.
cat >"$work/fake" <<'EOF'
#!/usr/bin/env bash
echo run >>"$FAKE_RUNS"
echo "listed"
if [ "$(wc -l <"$FAKE_RUNS")" -gt 1 ]; then exit 0; fi
case "$1" in
  checker-broke) echo "Tracer caught signal 11: addr=0x2ec8" >&2
                 echo "==1==LeakSanitizer has encountered a fatal error." >&2; exit 1 ;;
  leak)          echo "==1==ERROR: LeakSanitizer: detected memory leaks" >&2
                 echo "==1==LeakSanitizer has encountered a fatal error." >&2; exit 1 ;;
  fails)         echo "Failure" >&2; exit 3 ;;
  passes)        exit 0 ;;
esac
EOF
chmod +x "$work/fake"

# case, expected exit status, expected runs, expected lines in the rerun log
while read -r case want_status want_runs want_logged; do
    rm -f "$work/runs" "$work/reruns"
    out=$(FAKE_RUNS="$work/runs" HATCHLING_RERUN_LOG="$work/reruns" \
        "$launcher" "$work/fake" "$case" 2>/dev/null)
    status=$?
    runs=$(wc -l <"$work/runs")
    logged=$(cat "$work/reruns" 2>/dev/null | wc -l)
    first_out=$(echo "$out" | head -1)
    if [ "$status" != "$want_status" ] || [ "$runs" != "$want_runs" ] ||
        [ "$logged" != "$want_logged" ] || [ "$first_out" != "listed" ]; then
        echo "FAIL $case: status $status runs $runs logged $logged stdout '$first_out'" \
            "(want $want_status $want_runs $want_logged 'listed')"
        failed=1
    else
        echo "ok   $case"
    fi
done <<'EOF'
checker-broke 0 2 1
leak 1 1 0
fails 3 1 0
passes 0 1 0
EOF
exit $failed
