#!/usr/bin/env bash
# Everything `make test` runs: the native suite, then each further stage whose script is present.
# A stage whose tools cannot be installed (not root) says so in one line and is skipped.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

# The converter's packages come with the native ones when they can be installed; without node and
# npm only the glTF validator test is skipped.
scripts/deps.sh native converter || scripts/deps.sh native
cmake --preset native >/dev/null
cmake --build --preset native -j "$jobs"
ctest --preset native -j "$jobs"

for stage in windows sanitize; do
    script="scripts/stage-$stage.sh"
    [ -x "$script" ] || continue
    echo "== stage: $stage"
    "$script"
done
