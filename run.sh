#!/usr/bin/env bash
# Installs what is missing, builds, assembles build/Quillory/ and starts Quillory.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
./scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)"
exec build/Quillory/quillory "$@"
