#!/usr/bin/env bash
# Builds if needed and runs the module's main job on the embedded demo database.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh
exec ./build/app/tabela-preco "$@"
