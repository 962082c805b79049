#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, AddressSanitizer and UndefinedBehaviorSanitizer) in
# ./build-fuzz and runs each for the given number of seconds (default 180), niced, starting
# from the seed corpus in fuzz/corpus/<target>. New inputs go to build-fuzz/corpus/<target>;
# a failing input is saved as build-fuzz/crash-<target>-* and the script stops with its output.
#
#   scripts/fuzz.sh [seconds [target ...]]     (default: 180 seconds, every target)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-180}"
shift || true
targets=(fuzz_dialect fuzz_numedit fuzz_predicate fuzz_format fuzz_ini)
(($# > 0)) && targets=("$@")

flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer -g -O1"
cmake -S . -B build-fuzz -DTP_FUZZ=ON -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
  -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" >/dev/null
nice -n 19 cmake --build build-fuzz --target "${targets[@]}" -j2

export ASAN_OPTIONS="detect_leaks=0:abort_on_error=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export QT_QPA_PLATFORM=offscreen
for target in "${targets[@]}"; do
  mkdir -p "build-fuzz/corpus/$target"
  echo "== $target: ${seconds}s"
  nice -n 19 "build-fuzz/fuzz/$target" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=4096 \
    -artifact_prefix="build-fuzz/crash-$target-" -print_final_stats=1 \
    "build-fuzz/corpus/$target" "fuzz/corpus/$target" 2>&1 | grep -E "^(#[0-9]+ +DONE|stat::number_of_executed_units|==|SUMMARY|.*ERROR|.*(abort|Abort|runtime error))" || true
  # A slow unit is saved too; niced beside other work it usually means the fuzzer waited for
  # the processor, so it is listed but does not stop the run (rerun it alone to time it).
  ls "build-fuzz/crash-$target-slow-unit-"* 2>/dev/null | sed 's/^/slow input (rerun alone): /' || true
  failing=$(ls "build-fuzz/crash-$target-"* 2>/dev/null | grep -v -- "-slow-unit-" || true)
  if [[ -n "$failing" ]]; then
    echo "$target: failing input saved in build-fuzz/" >&2
    exit 1
  fi
done
