#!/usr/bin/env bash
# Installs what is missing, builds Morvandell and runs the window program. Arguments are passed
# to it (a recording to open: bash scripts/run.sh tape.wav). Without a display server (neither
# DISPLAY nor WAYLAND_DISPLAY set) the program runs on a virtual X display under xvfb-run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target morvandell
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a build/morvandell "$@"
fi
exec build/morvandell "$@"
