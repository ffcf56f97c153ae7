#!/usr/bin/env bash
# Installs what is missing, builds Morvandell and runs it. Arguments are passed to the program.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ -x build/morvandell ]; then
  exec build/morvandell "$@"
fi
# Until the window program exists: describe a small recording made here.
sample=build/sample.wav
{ printf 'RIFF'; printf '\x4c\x56\x00\x00'; printf 'WAVEfmt '; printf '\x10\x00\x00\x00\x01\x00\x01\x00';
  printf '\x22\x56\x00\x00\x22\x56\x00\x00\x01\x00\x08\x00'; printf 'data'; printf '\x28\x56\x00\x00';
  head -c 22056 /dev/zero | tr '\0' '\200'; } >"$sample"
exec build/morvandell-cli info "${1:-$sample}"
