#!/usr/bin/env bash
# Everything `make test` runs: the native suite, then each further stage whose script is present.
# A stage whose tools cannot be installed (not root) says so in one line and is skipped. The last
# line adds up the tests of every stage.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

run_all() {
    # The pipeline below runs this in a subshell that inherits the `set +e` around it: without its
    # own `set -e`, a failed stage followed by a passing one would end the run with success.
    set -e
    # The converter's packages come with the native ones when they can be installed; without node
    # and npm only the glTF validator test is skipped.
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
}

log=$(mktemp)
trap 'rm -f "$log"' EXIT
set +e
run_all 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
set -e

# ctest closes each run with "N% tests passed, F tests failed out of T".
read -r passed failed < <(sed -nE 's/.*tests passed, ([0-9]+) tests? failed out of ([0-9]+).*/\1 \2/p' "$log" |
    awk '{ failed += $1; passed += $2 - $1 } END { print passed + 0, failed + 0 }')
if [ "$status" -ne 0 ]; then
    echo "make test: a step failed (exit status $status)"
fi
echo "tests: $passed passed, $failed failed"
exit "$status"
