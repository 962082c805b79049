#!/usr/bin/env bash
# Fails when an include in the report engine runs up between its rooms. The rooms, bottom first:
# model, pages, layout, outputs (see src/report/README.md); a file may include its own room and
# the rooms below it, never one above. Every source file must sit in a room.
# Usage: check-report-rooms.sh [report-folder]   (default: src/report of this checkout)
set -euo pipefail
root=${1:-"$(dirname "$0")/../src/report"}
rooms=(model pages layout outputs)

rank() { # the position of room $1 in ${rooms[@]}, or nothing
  local i
  for i in "${!rooms[@]}"; do [[ ${rooms[$i]} == "$1" ]] && echo "$i"; done
  return 0
}

status=0
while IFS= read -r -d '' file; do
  rel=${file#"$root"/}
  room=${rel%%/*}
  own=$(rank "$room")
  if [[ $rel != */* || -z $own ]]; then
    echo "$file: not in a room (${rooms[*]})"
    status=1
    continue
  fi
  while IFS=: read -r line target; do
    above=${target%%/*}
    rank_above=$(rank "$above")
    if [[ -n $rank_above && $rank_above -gt $own ]]; then
      echo "$file:$line: includes report/$target, but $above sits above $room"
      status=1
    fi
  done < <(grep -n -o '^[[:space:]]*#[[:space:]]*include[[:space:]]*"report/[^"]*"' "$file" \
             | sed -E 's/^([0-9]+):.*"report\/([^"]*)"/\1:\2/')
done < <(find "$root" -type f \( -name '*.h' -o -name '*.cpp' \) -print0)
exit $status
