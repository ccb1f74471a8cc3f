#!/usr/bin/env bash
# Runs one test command of the sanitizer build, and runs it once more when the leak checker itself
# broke down at exit instead of judging: to look for leaks it stops every thread from a tracer of its
# own, and on a loaded machine that tracer has been seen to fault ("Tracer caught signal 11"). Such a
# run says nothing about the test, so a second run decides. A leak the checker found, a failed
# assertion or a crash of the test itself stand as they are.
#
# Every rerun is counted in $HATCHLING_RERUN_LOG (when set), so CI can say how many there were.
set -uo pipefail

checker_broke='LeakSanitizer has encountered a fatal error'
leak_found='LeakSanitizer: detected memory leaks'

err=$(mktemp)
trap 'rm -f "$err"' EXIT

# stderr is shown as it comes and kept for the look afterwards; stdout is left alone, so a
# test list read from it (test discovery) is exactly what the executable printed.
{ "$@" 2>&1 1>&3 3>&- | tee "$err" >&2; } 3>&1
status=${PIPESTATUS[0]}

if [ $status -ne 0 ] && grep -qF "$checker_broke" "$err" && ! grep -qF "$leak_found" "$err"; then
    echo "run-under-leak-check: the leak checker broke down at exit (not a leak, not the test); running it once more" >&2
    [ -n "${HATCHLING_RERUN_LOG:-}" ] && echo "$*" >>"$HATCHLING_RERUN_LOG"
    "$@"
    status=$?
fi
exit $status
