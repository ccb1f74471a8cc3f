#!/usr/bin/env bash
# Runs one command under the leak checker (a test of the sanitizer build, a fuzz target), and runs
# it once more when the checker itself broke down instead of judging: to look for leaks it stops
# every thread from a tracer of its own, and on a loaded machine that tracer has been seen to fault
# ("Tracer caught signal 11"). Such a run says nothing about the command, so a second run decides.
# A leak the checker found, a failed assertion or a crash of the command itself stand as they are.
#
#   scripts/run-under-leak-check.sh COMMAND [ARG...]
#
# Every rerun is listed in $HATCHLING_RERUN_LOG (when set), so a caller can say how many there were.
set -uo pipefail

checker_broke='LeakSanitizer has encountered a fatal error'
leak_found='LeakSanitizer: detected memory leaks'

err=$(mktemp)
trap 'rm -f "$err"' EXIT

# The error output is shown as it comes and kept for the look afterwards; the output is left
# alone, so a test list read from it (test discovery) is exactly what the executable printed.
{ "$@" 2>&1 1>&3 3>&- | tee "$err" >&2; } 3>&1
status=${PIPESTATUS[0]}

if [ $status -ne 0 ] && grep -qF "$checker_broke" "$err" && ! grep -qF "$leak_found" "$err"; then
    echo "run-under-leak-check: the leak checker broke down without reporting a leak; running once more: $*" >&2
    if [ -n "${HATCHLING_RERUN_LOG:-}" ]; then
        mkdir -p "$(dirname "$HATCHLING_RERUN_LOG")" && echo "$*" >>"$HATCHLING_RERUN_LOG"
    fi
    "$@"
    status=$?
fi
exit $status
