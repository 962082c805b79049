#!/usr/bin/env bash
# Builds the Debian package of tabela-preco (CPack) into build/package/ and prints its name,
# size and dependencies. Install it with: sudo apt install ./build/package/tabela-preco_*.deb
#
# The packaged binaries come from a tree of their own, build-package/, built with Debian's
# hardening flags as dpkg-buildflags gives them (fortified functions, stack protector, full
# RELRO with immediate binding) and stripped as dh_strip strips; the everyday build in build/
# keeps its own flags. TP_PACKAGE_MAINTAINER="Name <address>" names the package's maintainer.
set -euo pipefail
cd "$(dirname "$0")/.."
top=$PWD
./scripts/deps.sh
tree=${TP_PACKAGE_TREE:-build-package}
eval "$(DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)"
maintainer=()
[ -z "${TP_PACKAGE_MAINTAINER:-}" ] || maintainer=(-DTP_PACKAGE_MAINTAINER="$TP_PACKAGE_MAINTAINER")
cmake -S . -B "$tree" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_FLAGS="$CPPFLAGS $CFLAGS" -DCMAKE_CXX_FLAGS="$CPPFLAGS $CXXFLAGS" \
  -DCMAKE_C_FLAGS_RELWITHDEBINFO="-DNDEBUG" -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-DNDEBUG" \
  -DCMAKE_EXE_LINKER_FLAGS="$LDFLAGS" -DCMAKE_SHARED_LINKER_FLAGS="$LDFLAGS" \
  -DCMAKE_MODULE_LINKER_FLAGS="$LDFLAGS" "${maintainer[@]}" >/dev/null
cmake --build "$tree" --target tabela-preco tp_module -j"$(nproc)"
cpack --config "$tree/CPackConfig.cmake" -B "$top/build/package"
deb=$(ls -t build/package/*.deb | head -1)
echo "$deb: $(du -h "$deb" | cut -f1)"
dpkg-deb -f "$deb" Depends Recommends
# Debian's own check, pedantic and experimental tags included: nothing to report (any tag, or
# lintian failing to run, stops the script).
command -v lintian >/dev/null || { echo "lintian is not installed: run scripts/deps.sh" >&2; exit 1; }
lintian --pedantic -I -E --fail-on error,warning,info,pedantic,experimental --tag-display-limit 0 "$deb"
