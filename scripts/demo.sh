#!/usr/bin/env bash
# The sample book through the whole road: makes it into BUILD/sample/, converts its background subscans into
# pics and pastes them into the book with BUILD/Quillory/quillory-cli. Prints where the output is.
# Usage: scripts/demo.sh [BUILD]   (default: build)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
build=${1:-build}
sample="$build/sample"
cli="$build/Quillory/quillory-cli"

# Runs a step quietly and prints its status line (the last line on stderr); on a failure its messages are shown.
step() {
    local messages
    messages=$(mktemp)
    if ! "$@" >/dev/null 2>"$messages"; then
        cat "$messages" >&2
        rm -f "$messages"
        exit 1
    fi
    tail -n 1 "$messages"
    rm -f "$messages"
}

rm -rf "$sample"
./scripts/make-sample-book.sh "$sample" >/dev/null
echo "sample book:  $sample/book.djvu, subscans in $sample/subscans/"
step "$cli" convert "$sample/subscans"
step "$cli" insert --target "$sample/book.djvu" --output "$sample/book.out.djvu" "$sample/subscans"
echo "output:       $sample/book.out.djvu"
