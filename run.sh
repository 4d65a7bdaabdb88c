#!/usr/bin/env bash
# Installs what is missing, builds the program folder build/Quillory/ (the tests are ./test.sh's) and starts
# Quillory. ./run.sh demo makes the sample book into build/sample/ and pastes its subscans in with quillory-cli
# instead. ./run.sh package makes the Debian package (scripts/build-package.sh) and prints its path.
# It installs the packages of scripts/packages.txt that are missing (and those of packages-demo.txt or
# packages-package.txt for demo and package); QUILLORY_BUILD_DIR names another build folder than build/.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
case "${1:-}" in
    demo) ./scripts/install-deps.sh packages.txt packages-demo.txt ;;
    package) ./scripts/install-deps.sh packages.txt packages-package.txt ;;
    *) ./scripts/install-deps.sh packages.txt ;;
esac
if [ "${1:-}" = package ]; then
    exec ./scripts/build-package.sh
fi
build=${QUILLORY_BUILD_DIR:-build}
# The tests and benchmarks are ./test.sh's, which turns them on; a first configure here leaves them out.
first=()
[ -f "$build/CMakeCache.txt" ] || first=(-DQUILLORY_WITH_TESTS=OFF -DQUILLORY_WITH_BENCH=OFF)
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo "${first[@]}" >/dev/null
cmake --build "$build" -j "$(nproc)" --target quillory_program
if [ "${1:-}" = demo ]; then
    exec ./scripts/demo.sh "$build"
fi
exec "$build/Quillory/quillory" "$@"
