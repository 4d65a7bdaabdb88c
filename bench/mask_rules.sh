#!/usr/bin/env bash
# Mask rules side by side on a corpus of bench/make-pages.sh and bench/make-line-art.sh (scans reduced by 3): for
# each rule, every page's mask drawn by `djvupagemask -rule RULE`, its scan encoded by c44 with it (default
# slices), pasted under the page's own mask with djvumake and rendered by ddjvu; per page the BG44 bytes, the
# background PSNR and mean CIEDE2000 against the clean page (pixels that are not text), and the mean CIEDE2000
# of each patch or region the page lists. RULE is one of djvupagemask's (any, half, dilated, kept: Convert's),
# or "plain", c44 without a mask. Not run by the tests.
# Usage: bench/mask_rules.sh PROGRAM_FOLDER CORPUS BENCH_BIN RULE...   (BENCH_BIN: where background_difference is;
#        CORPUS: made by bench/make-pages.sh pages, bench/make-line-art.sh and bench/make-pages.sh scan)
#        prints lines "RULE PAGE BYTES PSNR DE" and "RULE PAGE AREA DE SQUARES PIXELS" (background_difference's)
#        QUILLORY_BENCH_AREAS=SUFFIX: each page's areas from NAME.SUFFIX (default areas.txt)
set -euo pipefail

program=$(cd "$1" && pwd) corpus=$(cd "$2" && pwd) bin=$(cd "$3" && pwd)
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
size=$(identify -format '%w %h' "$corpus/p01.clean.ppm")
read -r width height <<<"$size"

one_page() {
    local rule=$1 name=$2 dir=$3 mask=()
    [ -f "$dir/$name.pbm" ] && mask=(-mask "$dir/$name.pbm")  # none for "plain" or a page without a mask
    c44 -dpi 100 "${mask[@]}" "$corpus/$name.scan.ppm" "$dir/$name.pic.djvu"
    djvuextract "$dir/$name.pic.djvu" BG44="$dir/$name.bg44" 2>/dev/null
    djvuextract "$corpus/$name.djvu" Sjbz="$dir/$name.sjbz" 2>/dev/null
    djvumake "$dir/$name.page.djvu" INFO="$width,$height,300" Sjbz="$dir/$name.sjbz" FGbz='#black' \
        BG44="$dir/$name.bg44" >/dev/null 2>&1
    ddjvu -format=ppm "$dir/$name.page.djvu" "$dir/$name.ppm"
    local bytes areas=()
    bytes=$(djvudump "$dir/$name.pic.djvu" | sed -n 's/.*BG44 \[\([0-9]*\)\].*/\1/p' | paste -sd+ | bc)
    [ -f "$corpus/$name.$suffix" ] && areas=("$corpus/$name.$suffix")
    "$bin/background_difference" "$dir/$name.ppm" "$corpus/$name.clean.ppm" "$corpus/$name.text.pbm" "${areas[@]}" \
        | awk -v rule="$rule" -v page="$name" -v bytes="$bytes" \
            'NR == 1 { print rule, page, bytes, $1, $2 } NR > 1 { print rule, page, $0 }'
    rm -f "$dir/$name".*
}
export -f one_page
suffix=${QUILLORY_BENCH_AREAS:-areas.txt}
export corpus bin width height suffix

for rule in "$@"; do
    dir=$work/$rule
    mkdir -p "$dir"
    if [ "$rule" != plain ]; then
        orders=()
        while read -r name _; do
            orders+=("$((10#${name#p})):3:$dir/$name.pbm")
        done <"$corpus/pages.txt"
        "$program/djvupagemask" -rule "$rule" "$corpus/book.djvu" /dev/null "${orders[@]}"
    fi
    awk '{ print $1 }' "$corpus/pages.txt" | xargs -P "${QUILLORY_BENCH_JOBS:-6}" -I{} bash -c \
        'one_page "$0" "$1" "$2"' "$rule" {} "$dir" | sort -k2,2 -s
done
