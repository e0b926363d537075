#!/usr/bin/env bash
# The sanitizer stage of `make test`: the whole native suite built with AddressSanitizer and
# UndefinedBehaviorSanitizer (which stop at the first report), then each fuzz target (the import's,
# the texture reader's and the PNG picture reader's) over its committed seed and regression
# corpora, then a short fuzz run from a fixed seed so that every run does the same work.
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

fuzzer=build/asan/bin/abc_fuzzer
artifacts=build/asan/fuzz-artifacts
mkdir -p "$artifacts"
found() {
    echo "stage sanitize: the fuzz target failed; the input that did it is in $artifacts/." >&2
    echo "Keep it as a regression: move it into fuzz/regressions/ (a texture into" >&2
    echo "fuzz/dtx-regressions/, a PNG picture into fuzz/png-regressions/) and fix the fault." >&2
    exit 1
}
options=(-dict=fuzz/abc.dict -timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 "-artifact_prefix=$artifacts/")

echo "== fuzz corpus: fuzz/seeds and fuzz/regressions, each input once"
"$fuzzer" "${options[@]}" -runs=0 fuzz/seeds fuzz/regressions 2>"$artifacts/replay.log" ||
    { tail -n 40 "$artifacts/replay.log" >&2; found; }
grep -E "INITED|DONE" "$artifacts/replay.log" | tail -n 1

echo "== fuzz run: seed 1, $runs inputs"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
"$fuzzer" "${options[@]}" -seed=1 -runs="$runs" "$scratch" fuzz/seeds fuzz/regressions \
    2>"$artifacts/run.log" || { tail -n 40 "$artifacts/run.log" >&2; found; }
grep -E "^#[0-9]+.*DONE" "$artifacts/run.log" | tail -n 1

# The texture reader's target: its corpora hold DTX files only.
dtx_fuzzer=build/asan/bin/dtx_fuzzer
dtx_corpora=(fuzz/dtx-seeds)
[[ -d fuzz/dtx-regressions ]] && dtx_corpora+=(fuzz/dtx-regressions)
dtx_options=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 "-artifact_prefix=$artifacts/dtx-")

echo "== texture fuzz corpus: ${dtx_corpora[*]}, each input once"
"$dtx_fuzzer" "${dtx_options[@]}" -runs=0 "${dtx_corpora[@]}" 2>"$artifacts/dtx-replay.log" ||
    { tail -n 40 "$artifacts/dtx-replay.log" >&2; found; }
grep -E "INITED|DONE" "$artifacts/dtx-replay.log" | tail -n 1

echo "== texture fuzz run: seed 1, $runs inputs"
dtx_scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$dtx_scratch"' EXIT
"$dtx_fuzzer" "${dtx_options[@]}" -seed=1 -runs="$runs" "$dtx_scratch" "${dtx_corpora[@]}" \
    2>"$artifacts/dtx-run.log" || { tail -n 40 "$artifacts/dtx-run.log" >&2; found; }
grep -E "^#[0-9]+.*DONE" "$artifacts/dtx-run.log" | tail -n 1

# The PNG pictures --texture reads: their own target and corpora, run as the texture reader's.
png_fuzzer=build/asan/bin/png_fuzzer
png_corpora=(fuzz/png-seeds)
[[ -d fuzz/png-regressions ]] && png_corpora+=(fuzz/png-regressions)
png_options=(-timeout=10 -rss_limit_mb=2048 -malloc_limit_mb=1024 "-artifact_prefix=$artifacts/png-")

echo "== PNG texture fuzz corpus: ${png_corpora[*]}, each input once"
"$png_fuzzer" "${png_options[@]}" -runs=0 "${png_corpora[@]}" 2>"$artifacts/png-replay.log" ||
    { tail -n 40 "$artifacts/png-replay.log" >&2; found; }
grep -E "INITED|DONE" "$artifacts/png-replay.log" | tail -n 1

echo "== PNG texture fuzz run: seed 1, $runs inputs"
png_scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$dtx_scratch" "$png_scratch"' EXIT
"$png_fuzzer" "${png_options[@]}" -seed=1 -runs="$runs" "$png_scratch" "${png_corpora[@]}" \
    2>"$artifacts/png-run.log" || { tail -n 40 "$artifacts/png-run.log" >&2; found; }
grep -E "^#[0-9]+.*DONE" "$artifacts/png-run.log" | tail -n 1
