#!/usr/bin/env bash
# The Windows stage of `make test`: cross-builds the plug-in DLLs (Vornick.dll, VornickExport.dll)
# and the stand-in msModelLib.dll and runs their tests under Wine, all in one private X server.
# Without the cross compiler or Wine (and no root to install them) it says so in one line and skips
# only these tests.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! missing=$(scripts/deps.sh windows 2>&1); then
    echo "windows: tests skipped: ${missing#deps.sh: }"
    exit 0
fi
[ -z "$missing" ] || echo "$missing"

start=$SECONDS
cmake --preset mingw >/dev/null
cmake --build --preset mingw -j "$(nproc)"
xvfb-run -a -s "-screen 0 1024x768x24" ctest --preset mingw -j "$(nproc)"
echo "windows: built and tested in $((SECONDS - start)) s"
