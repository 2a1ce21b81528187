#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the reader and store suites under
# AddressSanitizer and UndefinedBehaviorSanitizer in a second, small build with the reader's portable scans, beside
# them a one-minute fuzz run of the reader when clang is present, then the optimised build's whole suite.
# Its last lines give the wall time of each phase and the slowest tests, so a slow phase shows.
set -euo pipefail
cd "$(dirname "$0")/.."
dir="${GONDAR_BUILD_DIR:-build}"
sanitized="${GONDAR_SANITIZE_DIR:-build-sanitize}"

phases=()
phase_started=$SECONDS
# Closes the running phase under the given name.
phase_done() {
    phases+=("$1 $((SECONDS - phase_started)) s")
    phase_started=$SECONDS
}
report_phases() {
    local joined
    joined=$(printf '%s; ' "${phases[@]}")
    echo "test.sh phases: ${joined}total ${SECONDS} s"
}
trap report_phases EXIT

bash scripts/deps.sh
phase_done "set-up"

# The store suite runs on SQLite and on a private PostgreSQL cluster that ctest starts and stops around it.
cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE="${GONDAR_BUILD_TYPE:-Release}" -DGONDAR_PG_TESTS=ON >/dev/null
phase_done "configure"
cmake --build "$dir" -j "$(nproc)"
phase_done "build"
export QT_QPA_PLATFORM=offscreen

cmake -S . -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGONDAR_SANITIZE=ON -DGONDAR_BUILD_APP=OFF \
    -DGONDAR_PORTABLE_SCAN=ON >/dev/null
cmake --build "$sanitized" -j "$(nproc)" --target nfe_tests store_tests
phase_done "sanitizer build"
bash scripts/fuzz_smoke.sh build
phase_done "fuzz build"

# The fuzzer's minute and the sanitized suites each keep one core busy: they run side by side.
fuzz_log="$(mktemp)"
bash scripts/fuzz_smoke.sh run >"$fuzz_log" 2>&1 &
fuzz_pid=$!
trap 'kill "$fuzz_pid" 2>/dev/null || true; rm -f "$fuzz_log"; report_phases' EXIT
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$sanitized/tests" && LC_ALL=C.UTF-8 ./nfe_tests --gtest_brief=1 && LC_ALL=C.UTF-8 ./store_tests --gtest_brief=1)
unset ASAN_OPTIONS UBSAN_OPTIONS
phase_done "sanitizer run"
fuzz_status=0
wait "$fuzz_pid" || fuzz_status=$?
cat "$fuzz_log"
trap report_phases EXIT
rm -f "$fuzz_log"
[ "$fuzz_status" -eq 0 ] || exit "$fuzz_status"
phase_done "fuzz run (beside the sanitizer run)"

ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$(nproc)"
phase_done "ctest"
# ctest keeps each test's time in its cost file (name, runs, seconds): the ten slowest of this run.
cost_file="$dir/Testing/Temporary/CTestCostData.txt"
if [ -f "$cost_file" ]; then
    echo "slowest tests:"
    # awk reads to the end, so no step of the pipe is cut off early (pipefail would report that as a failure).
    awk '$1 == "---" { exit } NF == 3 { printf "%8.1f s  %s\n", $3, $1 }' "$cost_file" | sort -rn | awk 'NR <= 10'
fi
