#!/usr/bin/env bash
# Builds the command and the module if needed (nothing else) and runs the module's main job on
# the embedded demo database.
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh tabela-preco tp_module >&2
exec ./build/app/tabela-preco "$@"
