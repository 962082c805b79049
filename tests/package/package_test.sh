#!/usr/bin/env bash
# Builds the package from the build tree given, unpacks it (dpkg-deb -x) into a temporary
# folder and runs the command from there: a missing file or a run path that points back into
# the build tree fails here.
set -euo pipefail
build=$(cd "$1" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cpack --config "$build/CPackConfig.cmake" -B "$work/out" >"$work/cpack.log" 2>&1 \
  || { cat "$work/cpack.log" >&2; fail "cpack"; }
deb=$(ls "$work"/out/*.deb)
dpkg-deb -I "$deb" | grep -E "^ (Package|Version|Installed-Size|Depends|Recommends):"
dpkg-deb -x "$deb" "$work/root"
root="$work/root"
multiarch=$(dpkg-architecture -qDEB_HOST_MULTIARCH 2>/dev/null || gcc -print-multiarch)
lib="$root/usr/lib/$multiarch/tabelapreco"

for f in usr/bin/tabela-preco \
         usr/lib/$multiarch/tabelapreco/libtabelapreco.so usr/lib/$multiarch/tabelapreco/libtp_engine.so \
         usr/lib/$multiarch/tabelapreco/libtp_core.so \
         usr/share/applications/tabela-preco.desktop usr/share/icons/hicolor/scalable/apps/tabela-preco.svg \
         usr/share/doc/tabela-preco/copyright usr/share/doc/tabela-preco/changelog.gz \
         usr/share/doc/tabela-preco/README.md; do
  [ -e "$root/$f" ] || fail "the package lacks $f"
done
[ ! -e "$root/usr/share/doc/tabelapreco" ] || fail "documents outside /usr/share/doc/tabela-preco"
dpkg-deb -f "$deb" Recommends | grep -q "qt6-translations-l10n" \
  || fail "qt6-translations-l10n is not recommended (Qt's dialogs would stay in English)"

# No ldconfig for a private folder: no maintainer script or trigger asks for it.
dpkg-deb -e "$deb" "$work/control"
if grep -rl "ldconfig" "$work/control" >/dev/null 2>&1; then
  grep -r "ldconfig" "$work/control" >&2; fail "a maintainer script or trigger runs ldconfig"
fi

# lintian, pedantic and experimental tags included, finds nothing. The packaged build
# (scripts/package.sh) is built with Debian's hardening flags and owes every tag; an everyday
# build tree keeps its own compiler and linker flags, so of its package only the tags of those
# flags are let through.
lintian_missing=""
if command -v lintian >/dev/null; then
  lintian --pedantic -I -E --fail-on none --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 \
    || { cat "$work/lintian.log" >&2; fail "lintian could not check the package"; }
  allowed='^$'
  { grep -q "^CMAKE_CXX_FLAGS:.*-D_FORTIFY_SOURCE=" "$build/CMakeCache.txt" \
      && grep -q "^CMAKE_EXE_LINKER_FLAGS:.*-z,now" "$build/CMakeCache.txt"; } \
    || allowed=': (hardening-no-fortify-functions|hardening-no-bindnow|hardening-no-relro) '
  if grep -E "^[EWIPX]: " "$work/lintian.log" | grep -qvE "$allowed"; then
    cat "$work/lintian.log" >&2; fail "lintian reports tags"
  fi
else
  lintian_missing="lintian is not installed (scripts/deps.sh installs it): the package was not checked by lintian"
fi
[ -e "$root/usr/share/man/man1/tabela-preco.1.gz" ] || fail "the package lacks the manual page"

# Installed and removed in a folder of its own, the package leaves nothing behind.
inst="$work/inst"
mkdir -p "$inst/var/lib/dpkg/info" "$inst/var/lib/dpkg/updates"
touch "$inst/var/lib/dpkg/status"
dpkg_here() { dpkg --instdir="$inst" --admindir="$inst/var/lib/dpkg" --force-script-chrootless \
  --force-not-root --force-depends --log=/dev/null "$@" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg $*"; }; }
dpkg_here -i "$deb"
HOME="$work/home-inst" QT_QPA_PLATFORM=offscreen "$inst/usr/bin/tabela-preco" servicos >/dev/null \
  || fail "the installed command does not run"
dpkg_here -r tabela-preco
left=$(cd "$inst" && find . -mindepth 1 -not -path "./var/lib/dpkg*" -not -type d)
[ -z "$left" ] || fail "removing the package left: $left"
left=$(cd "$inst" && find . -mindepth 1 -type d -not -path "./var/lib/dpkg*" -not -path ./var -not -path ./var/lib)
[ -z "$left" ] || fail "removing the package left the folders: $left"

# Every library resolves, and ours from the unpacked folder, not from the build tree.
for binary in "$root/usr/bin/tabela-preco" "$lib/libtabelapreco.so"; do
  ldd "$binary" >"$work/ldd"
  if grep -q "not found" "$work/ldd"; then cat "$work/ldd" >&2; fail "unresolved libraries of $binary"; fi
  for used in $(awk '/libtp_/ { print $3 }' "$work/ldd"); do
    [ "$(dirname "$(realpath "$used")")" = "$(realpath "$lib")" ] \
      || { cat "$work/ldd" >&2; fail "$binary uses libraries outside the package"; }
  done
done
if grep -rq "$build" "$lib" "$root/usr/bin"; then fail "the package names the build folder $build"; fi

export HOME="$work/home" QT_QPA_PLATFORM=offscreen
"$root/usr/bin/tabela-preco" --help >"$work/help.txt" || fail "tabela-preco --help"
grep -q -- "--odbc" "$work/help.txt" || fail "tabela-preco --help does not list --odbc"
# Without XDG_RUNTIME_DIR (a cron job, a service) a run prints no warning about it.
env -u XDG_RUNTIME_DIR "$root/usr/bin/tabela-preco" pdf -o "$work/tabela.pdf" >"$work/pdf.log" 2>&1 \
  || { cat "$work/pdf.log" >&2; fail "tabela-preco pdf"; }
if grep -q "XDG_RUNTIME_DIR" "$work/pdf.log"; then cat "$work/pdf.log" >&2; fail "a run warns about XDG_RUNTIME_DIR"; fi
[ "$(head -c 5 "$work/tabela.pdf")" = "%PDF-" ] || fail "tabela-preco pdf wrote no PDF"
# The workbook writer is loaded only when a workbook is written: it must be found then.
"$root/usr/bin/tabela-preco" xlsx -o "$work/tabela.xlsx" >"$work/xlsx.log" 2>&1 \
  || { cat "$work/xlsx.log" >&2; fail "tabela-preco xlsx"; }
[ "$(head -c 2 "$work/tabela.xlsx")" = "PK" ] || fail "tabela-preco xlsx wrote no workbook"
# The window's road: the command in bin/ loads the module of the package's library folder (not
# the build tree's) and hands it the session; the modeless window then waits for its user.
"$root/usr/bin/tabela-preco" --modeless >"$work/host.log" 2>&1 &
host=$!
for _ in $(seq 300); do
  grep -q "Parâmetros entregues ao módulo" "$work/host.log" && break
  kill -0 "$host" 2>/dev/null || break
  sleep 0.1
done
module=$(grep -m1 -o "/.*libtabelapreco\.so" "/proc/$host/maps" 2>/dev/null || true)
kill "$host" 2>/dev/null || true
wait "$host" 2>/dev/null || true
grep -q "Parâmetros entregues ao módulo" "$work/host.log" || { cat "$work/host.log" >&2; fail "the window's road failed"; }
[ -n "$module" ] && [ "$(realpath "$module")" = "$(realpath "$lib/libtabelapreco.so")" ] \
  || fail "the command loaded the module ${module:-from nowhere}, not the package's"
echo "package $(basename "$deb") ($(stat -c %s "$deb") bytes) unpacks and runs"
if [ -n "$lintian_missing" ]; then
  echo "SKIP: $lintian_missing" >&2
  exit 77
fi
