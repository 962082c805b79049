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
lib="$root/usr/lib/tabelapreco"

for f in usr/bin/tabela-preco usr/lib/tabelapreco/tabela-preco usr/lib/tabelapreco/libtabelapreco.so \
         usr/lib/tabelapreco/libtp_engine.so usr/lib/tabelapreco/libtp_core.so \
         usr/share/applications/tabela-preco.desktop usr/share/icons/hicolor/scalable/apps/tabela-preco.svg; do
  [ -e "$root/$f" ] || fail "the package lacks $f"
done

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
"$root/usr/bin/tabela-preco" pdf -o "$work/tabela.pdf" >"$work/pdf.log" 2>&1 \
  || { cat "$work/pdf.log" >&2; fail "tabela-preco pdf"; }
[ "$(head -c 5 "$work/tabela.pdf")" = "%PDF-" ] || fail "tabela-preco pdf wrote no PDF"
# The workbook writer is loaded only when a workbook is written: it must be found then.
"$root/usr/bin/tabela-preco" xlsx -o "$work/tabela.xlsx" >"$work/xlsx.log" 2>&1 \
  || { cat "$work/xlsx.log" >&2; fail "tabela-preco xlsx"; }
[ "$(head -c 2 "$work/tabela.xlsx")" = "PK" ] || fail "tabela-preco xlsx wrote no workbook"
echo "package $(basename "$deb") ($(stat -c %s "$deb") bytes) unpacks and runs"
