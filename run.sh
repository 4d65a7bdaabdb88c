#!/usr/bin/env bash
# Installs what is missing, builds, assembles build/Quillory/ and starts Quillory.
# ./run.sh demo makes the sample book into build/sample/ and pastes its subscans in with quillory-cli instead.
# ./run.sh package makes the Debian package (cpack -G DEB) and prints its path.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
if [ "${1:-}" = demo ]; then
    exec ./scripts/demo.sh build
fi
if [ "${1:-}" = package ]; then
    rm -f build/quillory_*.deb
    (cd build && cpack -G DEB >/dev/null)
    exec ls "$PWD"/build/quillory_*.deb
fi
exec build/Quillory/quillory "$@"
