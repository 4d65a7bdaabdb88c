#!/usr/bin/env bash
# Installs what is missing, builds the program folder build/Quillory/ (the tests are ./test.sh's) and starts
# Quillory. ./run.sh demo makes the sample book into build/sample/ and pastes its subscans in with quillory-cli
# instead. ./run.sh package makes the Debian package (scripts/build-package.sh) and prints its path.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/install-deps.sh
if [ "${1:-}" = package ]; then
    exec ./scripts/build-package.sh
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quillory_program
if [ "${1:-}" = demo ]; then
    exec ./scripts/demo.sh build
fi
exec build/Quillory/quillory "$@"
