#!/usr/bin/env bash
# Installs what is missing, builds Morvandell and runs the window program in the directory the
# script is called from. Arguments are passed to it (a recording to open: bash scripts/run.sh
# tape.wav). With `tonemaker` as the first argument it builds and runs tonemaker instead, which
# writes its tone file into that directory. Without a display server (neither DISPLAY nor
# WAYLAND_DISPLAY set) the program runs on a virtual X display under xvfb-run.
set -euo pipefail
caller=$PWD
cd "$(dirname "$0")/.."
root=$PWD
target=morvandell
program=$root/build/morvandell
if [ "${1:-}" = tonemaker ]; then
  shift
  target=tonemaker
  program=$root/build/tonemaker/tonemaker
fi
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target "$target"
cd "$caller"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "$program" "$@"
fi
exec "$program" "$@"
