#!/usr/bin/env bash
# Builds the benchmarks in build-bench/ and runs each; every figure is printed as a ratio to a reference
# measured in the same run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
if [ "$(id -u)" -eq 0 ]; then
    for p in libbenchmark-dev libpugixml-dev; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" ||
            DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "$p" >/dev/null
    done
fi
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DGONDAR_BUILD_BENCH=ON -DGONDAR_BUILD_TESTS=OFF >/dev/null
cmake --build build-bench -j "$(nproc)"
# The shared-store benchmark runs against a private PostgreSQL cluster on this machine.
export GONDAR_PG_DIR=/tmp/gondar-pg-bench GONDAR_PG_PORT=5439
export GONDAR_TEST_PG="postgresql:///gondar_test?host=${GONDAR_PG_DIR}&port=${GONDAR_PG_PORT}&user=gondar"
bash scripts/pg_test_cluster.sh start >/dev/null
trap 'bash scripts/pg_test_cluster.sh stop' EXIT
for bench in build-bench/bench/*_bench; do
    echo "== $(basename "$bench")"
    "$bench"
done
