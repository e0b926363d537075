#!/usr/bin/env bash
# The sanitizer stage of `make test`: the whole native suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer (which stop at the first report), then each fuzz target (the import's,
# the LTA text's, the texture reader's, the PNG picture reader's and the .ms3d reader's) over its
# committed seed and regression corpora, then a short fuzz run from a fixed seed so that every run
# does the same work.
# Open-ended fuzzing is `make fuzz`.
set -euo pipefail
cd "$(dirname "$0")/.."
# At most eight jobs: the machine is shared with other builds.
jobs=$(( $(nproc) < 8 ? $(nproc) : 8 ))
runs=${FUZZ_RUNS:-60000}

if ! scripts/deps.sh sanitize; then
    echo "stage sanitize: skipped, its tools are not installed"
    exit 0
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
cmake --preset asan >/dev/null
cmake --build --preset asan -j "$jobs"
ctest --preset asan -j "$jobs"

artifacts=build/asan/fuzz-artifacts
mkdir -p "$artifacts"
found() {
    echo "stage sanitize: the fuzz target failed; the input that did it is in $artifacts/." >&2
    echo "Keep it as a regression: move it into fuzz/regressions/ (an LTA text into" >&2
    echo "fuzz/lta-regressions/, a texture into fuzz/dtx-regressions/, a PNG picture into" >&2
    echo "fuzz/png-regressions/, an .ms3d file into fuzz/ms3d-regressions/) and fix the fault." >&2
    exit 1
}
scratches=()
trap 'rm -rf "${scratches[@]}"' EXIT

# Replays a target's corpora, each input once, then runs it from seed 1 so that every run does the
# same work. Usage: fuzz_target TARGET LOG_PREFIX LABEL OPTIONS... -- CORPUS...
fuzz_target() {
    local fuzzer=build/asan/bin/$1 prefix=$2 label=$3
    shift 3
    local options=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 "-artifact_prefix=$artifacts/$prefix")
    while [[ $1 != -- ]]; do
        options+=("$1")
        shift
    done
    shift
    local corpora=("$@")

    echo "== ${label}corpus: ${corpora[*]}, each input once"
    "$fuzzer" "${options[@]}" -runs=0 "${corpora[@]}" 2>"$artifacts/${prefix}replay.log" ||
        { tail -n 40 "$artifacts/${prefix}replay.log" >&2; found; }
    grep -E "INITED|DONE" "$artifacts/${prefix}replay.log" | tail -n 1

    echo "== ${label}run: seed 1, $runs inputs"
    local scratch
    scratch=$(mktemp -d)
    scratches+=("$scratch")
    "$fuzzer" "${options[@]}" -seed=1 -runs="$runs" "$scratch" "${corpora[@]}" \
        2>"$artifacts/${prefix}run.log" || { tail -n 40 "$artifacts/${prefix}run.log" >&2; found; }
    grep -E "^#[0-9]+.*DONE" "$artifacts/${prefix}run.log" | tail -n 1
}

fuzz_target abc_fuzzer "" "fuzz " -dict=fuzz/abc.dict -- fuzz/seeds fuzz/regressions

# LTA text: read, written and read back, then imported; its corpora hold LTA texts only.
lta_corpora=(fuzz/lta-seeds)
[[ -d fuzz/lta-regressions ]] && lta_corpora+=(fuzz/lta-regressions)
fuzz_target lta_fuzzer lta- "LTA fuzz " -dict=fuzz/lta.dict -- "${lta_corpora[@]}"

# The texture reader's target: its corpora hold DTX files only.
dtx_corpora=(fuzz/dtx-seeds)
[[ -d fuzz/dtx-regressions ]] && dtx_corpora+=(fuzz/dtx-regressions)
fuzz_target dtx_fuzzer dtx- "texture fuzz " -- "${dtx_corpora[@]}"

# The PNG pictures --texture reads: their own target and corpora, run as the texture reader's.
png_corpora=(fuzz/png-seeds)
[[ -d fuzz/png-regressions ]] && png_corpora+=(fuzz/png-regressions)
fuzz_target png_fuzzer png- "PNG texture fuzz " -- "${png_corpora[@]}"

# The .ms3d reader, with the export of what it read: its own target and corpora.
ms3d_corpora=(fuzz/ms3d-seeds)
[[ -d fuzz/ms3d-regressions ]] && ms3d_corpora+=(fuzz/ms3d-regressions)
fuzz_target ms3d_fuzzer ms3d- ".ms3d fuzz " -- "${ms3d_corpora[@]}"
