#!/usr/bin/env bash
# The tests under ThreadSanitizer, built without the Qt window and the benchmarks in build-tsan/; a data race
# or a lock-order inversion fails the test it happens in (libdjvulibre's own threads are suppressed:
# scripts/tsan.supp). Arguments go to ctest (e.g. -R ConversionJobs).
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
# Two tests stay out: the installed-folder test runs quillory-cli as another user with an environment of its
# own (no TSAN_OPTIONS, so no suppressions), and ThreadSanitizer holds back a signal handler while its thread
# waits in waitpid, so the signal that must end a slow tool at once is only handled once the tool has ended.
QUILLORY_BUILD_DIR=build-tsan \
QUILLORY_CMAKE_ARGS="-DQUILLORY_SANITIZE_THREAD=ON -DQUILLORY_WITH_QT=OFF -DQUILLORY_WITH_BENCH=OFF" \
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp" \
  ./test.sh -E 'CliInstalledTest|CliSignalsTest.EachEnd' "$@"
