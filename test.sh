#!/usr/bin/env bash
# Installs what is missing (every list of scripts/packages*.txt), builds everything and runs every test.
# Usage: ./test.sh [ctest arguments...]
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/install-deps.sh
build=${QUILLORY_BUILD_DIR:-build}
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUILLORY_WITH_TESTS=ON -DQUILLORY_WITH_BENCH=ON \
    ${QUILLORY_CMAKE_ARGS:-} >/dev/null
cmake --build "$build" -j "$(nproc)"
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
ctest --test-dir "$build" --output-on-failure --timeout 600 -j "$(nproc)" "$@"
