#!/usr/bin/env bash
# Pictures of the window under Xvfb, in English and in Russian: tests/ui/screenshots.sh [OUTPUT-FOLDER]
# (default build/screenshots/). Builds ui_screenshots first; the shots are listed in tests/ui/screenshots.cpp.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/../.."
build=${QUILLORY_BUILD_DIR:-build}
out=${1:-$build/screenshots}
cmake --build "$build" -j8 --target ui_screenshots >/dev/null
export XDG_RUNTIME_DIR=${XDG_RUNTIME_DIR:-$(mktemp -d)}
for language in english russian; do
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x1024x24" "$build/bin/ui_screenshots" "$out" "$language"
done
