#!/usr/bin/env bash
# Wall time of `quillory-cli convert --fit-to` on 40 subscans 1 % larger than their pages against the same
# conversion without fit to page, in one run, and the ratio of the two. Not run by the tests.
# Usage: bench/fit_vs_plain.sh [PROGRAM_FOLDER]   (default: build/Quillory)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=program-folder.sh
source "$here/program-folder.sh"
built=$(cd "${1:-$here/../build/Quillory}" && pwd)
count=40
page=2550x3300
subscan=2576x3333   # 1 % larger than the page
rounds=3            # each conversion this many times, alternating; the best of each counts

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy_program_folder "$built" "$work/program"

# The target: $count pages of $page with a mask, like a scanned book's.
convert -size "$page" xc:white -fill black -draw 'rectangle 200,200 2300,400' -monochrome "$work/page.pbm"
cjb2 -dpi 300 "$work/page.pbm" "$work/page.djvu"
pages=()
for i in $(seq 1 "$count"); do pages+=("$work/page.djvu"); done
djvm -c "$work/book.djvu" "${pages[@]}"

mkdir -p "$work/scans"
convert -size "$subscan" -seed 1 plasma:fractal -quality 90 "$work/subscan.jpg"
for i in $(seq 1 "$count"); do
    cp "$work/subscan.jpg" "$work/scans/p$(printf %03d "$i").sep.jpg"
done

seconds() { date +%s.%N; }
best() { if [ -z "$1" ] || [ "$(echo "$2 < $1" | bc)" = 1 ]; then echo "$2"; else echo "$1"; fi; }

plain=""
fitted=""
for round in $(seq 1 "$rounds"); do
    start=$(seconds)
    "$work/program/quillory-cli" convert --quality 20 --dpi 300 "$work/scans" >/dev/null 2>&1
    plain=$(best "$plain" "$(echo "$(seconds) - $start" | bc)")

    start=$(seconds)
    "$work/program/quillory-cli" convert --quality 20 --dpi 300 --fit-to "$work/book.djvu" "$work/scans" \
        >/dev/null 2>&1
    fitted=$(best "$fitted" "$(echo "$(seconds) - $start" | bc)")
done

size=$(djvudump "$work/program/tmp/images/p001.sep.djvu" | sed -n 's/.*INFO.*DjVu \([0-9]*x[0-9]*\),.*/\1/p')
echo "subscans:       $count JPEG of $subscan for pages of $page (fitted pics: $size)"
printf 'without fit:    %.2f s (best of %d)\n' "$plain" "$rounds"
printf 'fit to page:    %.2f s (best of %d)\n' "$fitted" "$rounds"
printf 'ratio:          %.2f\n' "$(echo "$fitted / $plain" | bc -l)"
