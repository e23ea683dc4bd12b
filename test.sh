#!/usr/bin/env bash
# Builds the course with its tests (installing what they need) and runs every test offscreen,
# but the long random-input runs (ctest --test-dir build -L random-long runs those).
set -euo pipefail
cd "$(dirname "$0")"
bash tools/setup.sh -DBUILD_TESTING=ON
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" -LE random-long "$@"
