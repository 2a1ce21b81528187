#!/usr/bin/env bash
# Installs what is missing, builds Gondar and starts it. The workspace is the executable's folder.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
dir="${GONDAR_BUILD_DIR:-build}"
exec "$dir/app/Gondar" "$@"
