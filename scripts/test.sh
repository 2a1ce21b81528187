#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the reader and store suites under
# AddressSanitizer and UndefinedBehaviorSanitizer in a second, small build with the reader's portable scans, a
# one-minute fuzz run of the reader when clang is present, then the optimised build's whole suite.
set -euo pipefail
cd "$(dirname "$0")/.."
# The store suite runs on SQLite and on a private PostgreSQL cluster that ctest starts and stops around it.
bash scripts/build.sh -DGONDAR_PG_TESTS=ON
dir="${GONDAR_BUILD_DIR:-build}"
export QT_QPA_PLATFORM=offscreen

sanitized="${GONDAR_SANITIZE_DIR:-build-sanitize}"
cmake -S . -B "$sanitized" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DGONDAR_SANITIZE=ON -DGONDAR_BUILD_APP=OFF \
    -DGONDAR_PORTABLE_SCAN=ON >/dev/null
cmake --build "$sanitized" -j "$(nproc)" --target nfe_tests store_tests
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
(cd "$sanitized/tests" && LC_ALL=C.UTF-8 ./nfe_tests --gtest_brief=1 && LC_ALL=C.UTF-8 ./store_tests --gtest_brief=1)
unset ASAN_OPTIONS UBSAN_OPTIONS

bash scripts/fuzz_smoke.sh

ctest --test-dir "$dir" --output-on-failure --no-tests=error -j "$(nproc)"
