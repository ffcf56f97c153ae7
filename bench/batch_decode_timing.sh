#!/usr/bin/env bash
# Times `morvandell-cli decode --out-dir` on 40 five-minute recordings with -j 1 and -j 2:
# wall time, CPU time (user + system) and peak memory of each run, and the -j 2 / -j 1 ratio.
# Usage: bench/batch_decode_timing.sh [BUILD_DIR]   (default: build)
set -euo pipefail
build=${1:-build}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$build/bench/batch_recordings" "$work/in" 40
one=$(stat -c %s "$work/in/tape000.wav")
echo "40 recordings of $((one / 1000)) kB each (8-bit mono, 22050 Hz)"

declare -A wall
for jobs in 1 2; do
  rm -rf "$work/out"
  /usr/bin/time -f "%e %U %S %M" -o "$work/time" \
    "$build/morvandell-cli" decode "$work/in" --out-dir "$work/out" -j "$jobs" >/dev/null 2>&1
  read -r elapsed user system peak <"$work/time"
  wall[$jobs]=$elapsed
  echo "-j $jobs: wall ${elapsed} s, CPU $(echo "$user + $system" | bc) s, peak memory $((peak / 1024)) MB"
done
echo "ratio -j 2 / -j 1: $(echo "scale=2; ${wall[2]} / ${wall[1]}" | bc)"
