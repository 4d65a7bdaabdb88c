#!/usr/bin/env bash
# What the best mask could give each page of a corpus of bench/make-pages.sh and bench/make-line-art.sh (scans
# reduced by 3) that has text: bench/mask_ceiling on the page's scan made again without noise, for each reach
# given. Prints "PAGE REACH SCAN BEST" (background PSNR of the scan's own pixels drawn by blocks, and of the best
# value within the reach), then "PAGE REACH LABEL SCAN BEST" for each patch or region the page lists. Set beside
# bench/mask_vs_plain.sh's PSNR of the plain pic: no mask of that reach can gain more than BEST minus that.
# Not run by the tests.
# Usage: bench/mask_ceiling.sh CORPUS BENCH_BIN [REACH...]   (default reach 3, Convert's)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
corpus=$(cd "$1" && pwd) bin=$(cd "$2" && pwd)
shift 2
reaches=("${@:-3}")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

while read -r name _; do
    [ "$(identify -format '%[fx:minima]' "$corpus/$name.text.pbm")" = 1 ] && continue  # no text: no mask
    SCAN_NOISE=0 "$here/make-pages.sh" degrade "$corpus/$name.clean.ppm" "$work/$name.ppm" 3
    areas=()
    [ -f "$corpus/$name.areas.txt" ] && areas=("$corpus/$name.areas.txt")
    for reach in "${reaches[@]}"; do
        "$bin/mask_ceiling" "$work/$name.ppm" "$corpus/$name.clean.ppm" "$corpus/$name.text.pbm" 3 "$reach" \
            "${areas[@]}" | sed "s/^/$name $reach /"
    done
    rm -f "$work/$name.ppm"
done <"$corpus/pages.txt"
