#!/usr/bin/env bash
# Build-time benchmark: how long a newcomer and a developer wait for the build.
#
#   scripts/build-times.sh [COMMIT [FIGURE...]]   (default HEAD and every figure; FIGURE is
#                                                 cold_all, run_to_window or warm_clone; the
#                                                 Debian packages must be installed)
#
# In fresh clones of COMMIT under a temporary folder, with a compiler cache of its own (the
# user's cache is neither read nor filled), it measures and prints, in seconds:
#   cold_all       a build of everything, compiler cache off
#   run_to_window  ./run.sh from a fresh clone until its window is on the screen (Xvfb), cache off
#   warm_clone     a build of everything in a clone in a second folder, after a first clone
#                  filled the cache
#   touch_header   a rebuild of everything after touching one low-layer header
#   tests          the test run of ./test.sh (CTest, as test.sh runs it)
# Run it on an idle machine; compare commits in one sitting (their figures only mean something
# side by side).
set -euo pipefail
cd "$(dirname "$0")/.."
repo=$(pwd)
commit=$(git rev-parse "${1:-HEAD}")
shift || true
figures=(cold_all run_to_window warm_clone) # warm_clone also gives touch_header and tests
(($# > 0)) && figures=("$@")
work=$(mktemp -d "${TMPDIR:-/tmp}/build-times.XXXXXX")
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
for tool in Xvfb xdotool; do
  command -v "$tool" >/dev/null || { echo "build-times: $tool is needed (apt-get install xvfb xdotool)" >&2; exit 1; }
done

export CCACHE_DIR="$work/ccache" CCACHE_CONFIGPATH="$work/ccache.conf"
: >"$CCACHE_CONFIGPATH"
header=src/core/FormatSettings.h

clone() { git clone -q "$repo" "$work/$1" && git -C "$work/$1" checkout -q "$commit"; }
seconds() { local start=$SECONDS; "$@" >"$work/last.log" 2>&1 || { tail -30 "$work/last.log" >&2; exit 1; }; echo $((SECONDS - start)); }
build_all() { (cd "$1" && ./scripts/build.sh); }

# The build a newcomer's ./run.sh does, timed until the first window is mapped.
run_to_window() {
  local dir=$1 display=:$((100 + RANDOM % 800))
  Xvfb "$display" -screen 0 1280x900x24 >/dev/null 2>&1 &
  local xvfb=$!
  until DISPLAY=$display xdotool getdisplaygeometry >/dev/null 2>&1; do sleep 0.1; done
  local start=$SECONDS
  (cd "$dir" && DISPLAY=$display HOME="$work/home" ./run.sh >"$work/run.log" 2>&1) &
  local run=$!
  until DISPLAY=$display xdotool search --onlyvisible --name "." >/dev/null 2>&1; do
    kill -0 "$run" 2>/dev/null || { tail -30 "$work/run.log" >&2; exit 1; }
    sleep 0.5
  done
  local elapsed=$((SECONDS - start))
  pkill -P "$run" 2>/dev/null || true; kill "$run" 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true
  wait 2>/dev/null || true
  echo "$elapsed"
}

echo "commit $(git log -1 --format='%h %s' "$commit" | cut -c1-70)"
echo "machine $(nproc) cores, $(free -g | awk '/Mem:/ {print $2}') GiB, load $(cut -d' ' -f1-3 /proc/loadavg)"

figure_cold_all() {
  clone cold
  echo "cold_all      $(CCACHE_DISABLE=1 seconds build_all "$work/cold")"
  rm -rf "$work/cold"
}
figure_run_to_window() {
  clone newcomer
  echo "run_to_window $(CCACHE_DISABLE=1 run_to_window "$work/newcomer")"
  rm -rf "$work/newcomer"
}
# The warm clone, the touched header and the tests share the second clone.
figure_warm_clone() {
  clone first
  seconds build_all "$work/first" >/dev/null
  clone second
  echo "warm_clone    $(seconds build_all "$work/second")"
  rm -rf "$work/first"
  touch "$work/second/$header"
  echo "touch_header  $(seconds build_all "$work/second")"
  echo "tests         $(cd "$work/second" && QT_QPA_PLATFORM=offscreen HOME="$work/home" seconds bash -c \
    'sed -n "/^export QT_QPA_PLATFORM/,\$p" test.sh | bash')"
}

for figure in "${figures[@]}"; do "figure_$figure"; done
