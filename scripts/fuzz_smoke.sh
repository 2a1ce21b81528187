#!/usr/bin/env bash
# One-minute smoke run of the NF-e reader fuzz target: builds it with clang in build-fuzz-smoke/ and fuzzes from the
# seeds in fuzz/corpus. Exits non-zero on a finding (crash, sanitizer report, hang, undocumented error); exits 0 with
# a message when clang is not installed. `fuzz_smoke.sh build` only builds, `fuzz_smoke.sh run` only runs.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v clang++ >/dev/null 2>&1 || ! command -v clang >/dev/null 2>&1; then
    echo "fuzz smoke: clang not found, skipped"
    exit 0
fi

step="${1:-all}"
seconds="${FUZZ_SECONDS:-60}"
build=build-fuzz-smoke
if [ "$step" != run ]; then
    CC=clang CXX=clang++ cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGONDAR_FUZZ=ON \
        -DGONDAR_BUILD_APP=OFF -DGONDAR_BUILD_TESTS=OFF -DGONDAR_BUILD_BENCH=OFF >/dev/null
    cmake --build "$build" --target reader_fuzz -j "${FUZZ_JOBS:-2}"
fi
[ "$step" = build ] && exit 0

# New inputs go to a scratch folder; the seeds stay untouched. Findings are written to the build folder.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
status=0
"$build/fuzz/reader_fuzz" -dict=fuzz/nfe.dict -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -max_len=65536 -artifact_prefix="$build/" -print_final_stats=1 "$work" fuzz/corpus >"$work/log" 2>&1 || status=$?
tail -n 20 "$work/log"
if [ "$status" -ne 0 ]; then
    echo "fuzz smoke: finding (exit $status); the input is in $build/ (crash-*, timeout-*, oom-*)"
    exit 1
fi
echo "fuzz smoke: no finding in ${seconds} s"
