#!/usr/bin/env bash
# Runs a Windows program under Wine in a private 32-bit prefix, which is made on first use (once,
# however many tests start at the same time). Without a display it starts its own X server.
# Usage: wine-run.sh PREFIX PROGRAM [ARGUMENT...]; WINE_RUN_SECONDS bounds the run (default 80).
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
# The Wine server keeps its socket folder in TMPDIR and leaves it there: beside the prefix, every
# run finds the one server and the system's temporary folder stays clean.
export TMPDIR=$prefix.tmp
mkdir -p "$TMPDIR"

if [ ! -f "$prefix/.made" ]; then
    mkdir -p "$(dirname "$prefix")"
    (
        flock 9
        if [ ! -f "$prefix/.made" ]; then
            rm -rf "$prefix"
            wineboot -i >/dev/null 2>&1
            wineserver -w
            touch "$prefix/.made"
        fi
    ) 9>"$prefix.lock"
fi

if [ -z "${DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$prefix" "$@"
fi

# The first program of a Wine session starts the session's own background processes, which keep
# the program's output open; so the output goes through a file, which lets the caller see the end
# of the program when the program ends.
log=$(mktemp)
trap 'rm -f "$log"' EXIT
status=0
timeout --kill-after=5 "${WINE_RUN_SECONDS:-80}" wine "$@" >"$log" 2>&1 || status=$?
cat "$log"
if [ $status -eq 124 ]; then
    echo "wine-run.sh: $1 did not end within ${WINE_RUN_SECONDS:-80} s and was stopped"
fi
exit $status
