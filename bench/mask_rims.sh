#!/usr/bin/env bash
# Where the background error of the line-art pages lies (bench/make-line-art.sh's, in a corpus made as for
# bench/mask_rules.sh): each patch or region split into its rim, a band from 10 page pixels outside it to 30
# inside, and the rest of it; the plain pic and Convert's mask rendered by bench/mask_rules.sh. Prints for each
# rule and page: the page's background PSNR; the rims' and the insides' share of its squared error and their own
# PSNR; that of the rest of the page (paper, captions, names); and the page's PSNR were the rims without error.
# Not run by the tests.
# Usage: bench/mask_rims.sh PROGRAM_FOLDER CORPUS BENCH_BIN
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
program=$(cd "$1" && pwd) corpus=$(cd "$2" && pwd) bin=$(cd "$3" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=$(identify -format '%w %h' "$corpus/p01.clean.ppm")
read -r width height <<<"$size"

# A corpus of the pages that list areas, their areas replaced by the bands.
for file in "$corpus"/*; do
    ln -s "$file" "$work/$(basename "$file")"
done
: >"$work/line-art.txt"
while read -r name kind; do
    [ -f "$corpus/$name.areas.txt" ] || continue
    echo "$name $kind" >>"$work/line-art.txt"
    awk -v w="$width" -v h="$height" 'BEGIN { print "page", 0, 0, w, h }
        { x = $2; y = $3; w = $4; h = $5; b = 30
          print "rim", x - 10, y - 10, w + 20, b + 10; print "rim", x - 10, y + h - b, w + 20, b + 10
          print "rim", x - 10, y + b, b + 10, h - 2 * b; print "rim", x + w - b, y + b, b + 10, h - 2 * b
          print "inside", x + b, y + b, w - 2 * b, h - 2 * b }' "$corpus/$name.areas.txt" >"$work/$name.rims.txt"
done <"$corpus/pages.txt"
rm "$work/pages.txt"
mv "$work/line-art.txt" "$work/pages.txt"

QUILLORY_BENCH_AREAS=rims.txt "$here/mask_rules.sh" "$program" "$work" "$bin" plain kept | awk '
    NF == 5 { order[++pages] = $1 " " $2; psnr[$1 " " $2] = $4 }
    NF == 6 { squares[$1 " " $2 " " $3] += $5; pixels[$1 " " $2 " " $3] += $6 }
    function db(s, n) { return 10 * log(3 * n / s) / log(10) }
    END {
        for (i = 1; i <= pages; i++) {
            key = order[i]; total = squares[key " page"]; n = pixels[key " page"]
            rest = total - squares[key " rim"] - squares[key " inside"]
            restPixels = n - pixels[key " rim"] - pixels[key " inside"]
            printf "%s: %.2f dB; rims %.0f %% of the error, %.2f dB; insides %.0f %%, %.2f dB; the rest %.0f %%, %.2f dB;" \
                " rims without error %.2f dB\n", key, psnr[key], 100 * squares[key " rim"] / total,
                db(squares[key " rim"], pixels[key " rim"]), 100 * squares[key " inside"] / total,
                db(squares[key " inside"], pixels[key " inside"]), 100 * rest / total, db(rest, restPixels),
                db(total - squares[key " rim"], n)
        }
    }'
