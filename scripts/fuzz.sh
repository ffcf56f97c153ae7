#!/usr/bin/env bash
# Builds the libFuzzer programs of fuzz/ with clang (their own build folder, build-fuzz) and
# runs each for SECONDS seconds (default 60), starting from the committed seeds. A finding (a
# crash, a sanitizer report, a leak, a failed check) stops the script with a failure; the input
# that caused it is kept in build-fuzz/findings/.
#   bash scripts/fuzz.sh [SECONDS] [FUZZER...]     FUZZER: load_fuzzer, decode_fuzzer
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
fuzzers=("$@")
[ ${#fuzzers[@]} -gt 0 ] || fuzzers=(load_fuzzer decode_fuzzer)

cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_CXX_COMPILER=clang++-14 -DMORVANDELL_FUZZ=ON -DMORVANDELL_GUI=OFF \
  -DMORVANDELL_TESTS=OFF -DMORVANDELL_BENCH=OFF >/dev/null
cmake --build build-fuzz -j "$(nproc)" --target "${fuzzers[@]}"

# The files the fuzzers and the decoder write (recordings, images, block folders) go to a
# private folder, removed at the end; in memory where possible, as saving flushes every file to
# the disk.
scratch=$(mktemp -d -p /dev/shm 2>/dev/null || mktemp -d)
trap 'rm -rf "$scratch"' EXIT
mkdir -p build-fuzz/findings
export TMPDIR=$scratch
export LSAN_OPTIONS="suppressions=$PWD/fuzz/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

for fuzzer in "${fuzzers[@]}"; do
  seeds=fuzz/seeds/${fuzzer%_fuzzer}
  corpus=build-fuzz/corpus/${fuzzer%_fuzzer}
  mkdir -p "$corpus"
  echo "fuzzing with $fuzzer for $seconds s"
  # New inputs go to the first folder (kept between runs); the seeds are only read. The
  # decoder prints its list and warnings on every run: its output is closed (the fuzzer's own
  # reports still come through).
  # The decoder's inputs may be longer than its seeds: a tape block needs a few thousand samples.
  options=(-close_fd_mask=0)
  [ "$fuzzer" = decode_fuzzer ] && options=(-close_fd_mask=3 -max_len=16384)
  "build-fuzz/fuzz/$fuzzer" -max_total_time="$seconds" -print_final_stats=1 "${options[@]}" \
    -artifact_prefix=build-fuzz/findings/"$fuzzer"- \
    "$corpus" "$seeds" 2>build-fuzz/"$fuzzer".log ||
    { tail -n 60 build-fuzz/"$fuzzer".log; exit 1; }
  grep -E '^stat::number_of_executed_units|^stat::peak_rss_mb' build-fuzz/"$fuzzer".log || true
done
