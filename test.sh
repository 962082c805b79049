#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test suite with CTest (headless),
# as many suites at a time as the machine has cores.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)"
