#!/usr/bin/env bash
# The rooms check on a copy of the report engine with one fault planted per case: each must fail
# and name the file; the copy as it is must pass.
set -euo pipefail
source_dir=$1
check=$source_dir/scripts/check-report-rooms.sh
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

fresh() { rm -rf "$work/report"; cp -r "$source_dir/src/report" "$work/report"; }

fresh
"$check" "$work/report" >/dev/null || fail "the unchanged engine does not pass"

# case: file to change | line appended | what the message must name
cases=(
  'model/Style.h|#include "report/pages/Page.h"|model/Style.h:.*pages sits above model'
  'pages/PagePack.cpp|#include "report/layout/Generator.h"|pages/PagePack.cpp:.*layout sits above pages'
  'layout/Paginator.h|  #  include "report/outputs/ReportRun.h"|layout/Paginator.h:.*outputs sits above layout'
  'Loose.h|// a file outside every room|Loose.h: not in a room'
)
for entry in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$entry"
  fresh
  echo "$line" >>"$work/report/$file"
  if out=$("$check" "$work/report"); then fail "$file: '$line' passed the check"; fi
  grep -q -- "$expected" <<<"$out" || fail "$file: expected /$expected/ in: $out"
done
echo "rooms check: all cases pass"
