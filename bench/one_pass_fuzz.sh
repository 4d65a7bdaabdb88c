#!/usr/bin/env bash
# A differential fuzz run of the one-pass pieces on real books: a small book of each kind (minidjvu's shared
# dictionaries; cjb2 + djvm with djvused's shared annotations and thumbnails) with random bytes changed, a pic
# pasted into page 1 by build/bin/one_pass_write; where the writer took the book and ddjvu shows the mutated
# target's page, ddjvu must show that page of the output alike (pages 2 and 3, never touched). Prints the counts;
# exit status 1 when an output shows an untouched page otherwise or a writer crashed. Not run by the tests.
# Usage: bench/one_pass_fuzz.sh [RUNS]   (default 300 a book)
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
one_pass="$here/../build/bin/one_pass_write"
runs=${1:-300}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
# shellcheck source=program-folder.sh
source "$here/program-folder.sh"
copy_program_folder "$here/../build/Quillory" "$work/program"  # the icons are made in its work folder

for k in 1 2 3; do
    convert -size 300x200 xc:white -fill black -draw "rectangle $((20 * k)),40 $((20 * k + 100)),120" \
        -draw "rectangle 200,150 $((210 + 10 * k)),190" "$work/p$k.pbm"
    cjb2 "$work/p$k.pbm" "$work/c$k.djvu"
done
minidjvu -p 2 "$work"/p1.pbm "$work"/p2.pbm "$work"/p3.pbm "$work/minidjvu.djvu" >/dev/null
djvm -c "$work/annotated.djvu" "$work"/c1.djvu "$work"/c2.djvu "$work"/c3.djvu
echo '(background #ff0000)' >"$work/ant.txt"
djvused "$work/annotated.djvu" -e 'create-shared-ant; set-thumbnails 32' -s
djvused "$work/annotated.djvu" -e "select shared_anno.iff; set-ant $work/ant.txt" -s
convert -size 100x67 xc:orange "$work/pic.ppm"
c44 "$work/pic.ppm" "$work/pic.djvu"
mkdir -p "$work/one-pass"

shown() {  # BOOK PAGE: a digest of the page as ddjvu shows it, or "none"
    if ddjvu -format=ppm -size=100x100 -page="$2" "$1" "$work/shown.ppm" 2>/dev/null; then
        md5sum <"$work/shown.ppm"
    else
        echo none
    fi
}

written=0 refused=0 compared=0 differing=0 crashed=0
for book in minidjvu annotated; do
    size=$(stat -c %s "$work/$book.djvu")
    for run in $(seq 1 "$runs"); do
        python3 - "$work/$book.djvu" "$work/mutated.djvu" "$run" <<'PY'
import random, sys
data = bytearray(open(sys.argv[1], 'rb').read())
rng = random.Random(int(sys.argv[3]))
for _ in range(rng.randint(1, 4)):
    at = rng.randrange(len(data))
    data[at] = rng.choice([0, 0xFF, rng.randrange(256), data[at] ^ (1 << rng.randrange(8))])
open(sys.argv[2], 'wb').write(bytes(data))
PY
        set +e
        "$one_pass" "$work/program/" "$work/one-pass/" "$work/mutated.djvu" "$work/out.djvu" "1=$work/pic.djvu" \
            >/dev/null 2>&1
        status=$?
        set -e
        if [ "$status" -ge 128 ]; then
            crashed=$((crashed + 1))
            cp "$work/mutated.djvu" "$here/../one-pass-crash-$book-$run.djvu"
            continue
        fi
        if [ "$status" -ne 0 ]; then
            refused=$((refused + 1))
            continue
        fi
        written=$((written + 1))
        for page in 2 3; do
            before=$(shown "$work/mutated.djvu" "$page")
            [ "$before" = none ] && continue
            compared=$((compared + 1))
            if [ "$(shown "$work/out.djvu" "$page")" != "$before" ]; then
                differing=$((differing + 1))
                cp "$work/mutated.djvu" "$here/../one-pass-differs-$book-$run-page$page.djvu"
            fi
        done
    done
    echo "$book ($size bytes): $runs mutated books"
done
echo "written $written, refused $refused, crashed $crashed; untouched pages compared $compared, shown otherwise $differing"
[ "$crashed" -eq 0 ] && [ "$differing" -eq 0 ]
