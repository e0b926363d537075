#!/usr/bin/env bash
# Runs a Windows program under Wine in a private 32-bit prefix, which is made on first use (once,
# however many tests start at the same time). Without a display it starts its own X server.
# Usage: wine-run.sh PREFIX PROGRAM [ARGUMENT...]
set -euo pipefail
prefix=$1
shift
export WINEPREFIX=$prefix WINEARCH=win32 WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="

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
exec wine "$@"
