#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test: the full build (core, CLI,
# Qt programs, benchmarks compiled but not run), the core tests again under ASan and UBSan, the
# fuzzers for a minute each, a check that no include runs against the folder order, and a check
# that every C++ file is formatted as .clang-format says.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh

jobs=$(nproc)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$jobs"
(cd build && ctest --output-on-failure -j "$jobs")

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DMORVANDELL_SANITIZE=ON \
  -DMORVANDELL_GUI=OFF -DMORVANDELL_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
(cd build-asan && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
  ctest --output-on-failure -j "$jobs" -LE integration)

# The fuzzers, each for a minute (clang, build folder build-fuzz); a finding fails the command.
bash scripts/fuzz.sh 60

# Layering: lists every include that runs against the folder order and fails if there is one.
bash scripts/check-layers.sh

# Formatting: lists every file that clang-format would change and fails if there is one.
git ls-files -z -- '*.h' '*.cpp' | xargs -0 clang-format --dry-run -Werror
