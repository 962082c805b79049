#!/usr/bin/env bash
# Configures and builds the project in ./build (incremental).
#
#   scripts/build.sh                 everything: the command, the module, tests, benchmarks
#   scripts/build.sh TARGET...       only those targets and what they link (./run.sh builds the
#                                    command and the module this way)
#
# Ninja when present. The compiler cache keys paths relative to this folder, so a clone in any
# other folder hits the objects this one compiled (and the other way round).
set -euo pipefail
cd "$(dirname "$0")/.."
"$(pwd)/scripts/deps.sh"
export CCACHE_BASEDIR="$(pwd)"
export CCACHE_NOHASHDIR=1
generator=()
if [ ! -f build/CMakeCache.txt ] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
targets=()
for target in "$@"; do targets+=(--target "$target"); done
cmake --build build -j"$(nproc)" "${targets[@]}"
