#!/usr/bin/env bash
# Builds the Debian package of tabela-preco (CPack) into build/package/ and prints its name,
# size and dependencies. Install it with: sudo apt install ./build/package/tabela-preco_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
[ -f build/CMakeCache.txt ] || cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo
cmake --build build --target tabela-preco tp_module -j"$(nproc)"
(cd build && cpack -B package)
deb=$(ls -t build/package/*.deb | head -1)
echo "$deb: $(du -h "$deb" | cut -f1)"
dpkg-deb -f "$deb" Depends Recommends
