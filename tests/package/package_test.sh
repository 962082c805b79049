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

for f in usr/bin/tabela-preco usr/lib/$multiarch/tabelapreco/tabela-preco \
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

# lintian, pedantic, finds nothing. The packaged build (scripts/package.sh: Debian's hardening
# flags, stripped as dh_strip strips) owes all of it; an everyday build tree owes all but the
# tags of those flags.
if command -v lintian >/dev/null; then
  lintian --pedantic -I --tag-display-limit 0 "$deb" >"$work/lintian.log" 2>&1 || true
  allowed='^$'
  grep -q "strip-for-debian" "$build/CMakeCache.txt" \
    || allowed=': (hardening-no-fortify-functions|hardening-no-bindnow|hardening-no-relro|binary-has-unneeded-section) '
  if grep -E "^[EWIPX]: " "$work/lintian.log" | grep -qvE "$allowed"; then
    cat "$work/lintian.log" >&2; fail "lintian reports tags"
  fi
else
  fail "lintian is not installed: run scripts/deps.sh"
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
for binary in "$lib/tabela-preco" "$lib/libtabelapreco.so"; do
  ldd "$binary" >"$work/ldd"
  if grep -q "not found" "$work/ldd"; then cat "$work/ldd" >&2; fail "unresolved libraries of $binary"; fi
  if grep "libtp_" "$work/ldd" | grep -qv "=> $lib/"; then cat "$work/ldd" >&2; fail "$binary uses libraries outside the package"; fi
done
if grep -rq "$build" "$lib"; then fail "the package names the build folder $build"; fi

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
echo "package $(basename "$deb") ($(stat -c %s "$deb") bytes) unpacks and runs"
