#!/usr/bin/env bash
# Builds the Debian package morvandell_<version>_amd64.deb in build-package: a Release build of
# the programs, installed under /usr and packed by CPack, its dependencies found from the
# binaries' shared libraries. Install it with: apt-get install ./build-package/morvandell_*.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DMORVANDELL_TESTS=OFF \
  -DMORVANDELL_BENCH=OFF >/dev/null
cmake --build build-package -j "$(nproc)"
(cd build-package && cpack -G DEB)
