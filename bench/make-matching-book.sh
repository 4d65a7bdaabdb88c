#!/usr/bin/env bash
# A book whose pages are to be found from their scans, drawn with ImageMagick in DejaVu fonts and made into DjVu
# pages with cjb2, and its scans.
#
#   bench/make-matching-book.sh book DIR PAGES [DPI]     DIR/book.djvu of PAGES A5 pages at DPI (default 150)
#   bench/make-matching-book.sh scan DIR PAGE SEED OUT   OUT (a JPEG): a scan of page PAGE of DIR's book
#
# Page N (from 1) is a plate without text when N % 11 == 9 (9, 20, 31...); page 15 is page 14 again (twins);
# every other page has its own 8 to 27 lines of text (those of a quarter of the pages under a picture).
# DIR/N.clean.png is page N as printed. A scan is the page turned by up to 2 degrees, scaled by 0.97 to 1.03,
# shifted by up to 3 % of its sides (seeded by SEED), reduced to half its resolution, with a colour cast, blur,
# noise and JPEG quality 85.
set -euo pipefail

serif=/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
sans=/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf

usage() { sed -n '5,6p' "${BASH_SOURCE[0]}" | sed 's/^# //' >&2; exit 64; }

is_plate() { [ $(($1 % 11)) -eq 9 ]; }

# Page N's text: COUNT lines of at most 60 characters of the licences every Debian system has, drawn at random
# (seeded by N) from their 3000 or so.
lines_of() {
    cat /usr/share/common-licenses/{GPL-3,GPL-2,LGPL-2.1,Apache-2.0} | tr -s ' \n' ' ' | fold -s -w 60 |
        awk -v seed="$1" -v count="$2" '{ line[NR] = $0 } END { srand(seed); for (i = 0; i < count; ++i) print line[int(1 + rand() * NR)] }'
}

make_page() {
    local dir=$1 n=$2 width=$3 height=$4 dpi=$5
    local point=$((dpi * 11 / 72)) margin=$((dpi / 2)) source=$n
    [ "$n" -eq 15 ] && source=14
    if is_plate "$n"; then
        convert -size "${width}x${height}" xc:white -monochrome "$dir/$n.text.pbm"
        convert -size "${width}x${height}" xc:white \( -size "$((width - 2 * margin))x$((height - 2 * margin))" \
            -seed "$n" plasma:sienna-khaki \) -geometry "+$margin+$margin" -composite "$dir/$n.clean.png"
    else
        local count=$((8 + source * 7 % 20)) top=$margin picture=0
        [ $((source % 4)) -eq 1 ] && picture=1 && top=$((height / 2))
        convert -size "${width}x${height}" xc:none -fill black -font "$serif" -pointsize "$point" \
            -interline-spacing $((point / 3)) -annotate "+$margin+$((top + point))" "$(lines_of "$source" "$count")" \
            -font "$sans" -pointsize $((point * 2)) -annotate "+$margin+$((height - margin))" "$((source * 3 + 7))" \
            "$dir/$n.text.png"
        convert "$dir/$n.text.png" -background white -flatten -threshold 50% "$dir/$n.text.pbm"
        local ground=(-size "${width}x${height}" xc:white)
        [ "$picture" -eq 1 ] && ground+=(\( -size "$((width - 2 * margin))x$((height / 2 - 2 * margin))" -seed "$n" \
            plasma:tan-sienna \) -geometry "+$margin+$margin" -composite)
        convert "${ground[@]}" "$dir/$n.text.png" -composite "$dir/$n.clean.png"
        rm -f "$dir/$n.text.png"
    fi
    cjb2 -dpi "$dpi" "$dir/$n.text.pbm" "$dir/$n.djvu"
    rm -f "$dir/$n.text.pbm"
}

case "${1:-}" in
book)
    [ $# -ge 3 ] || usage
    dir=$2 pages=$3 dpi=${4:-150}
    width=$((dpi * 583 / 100)) height=$((dpi * 827 / 100))
    mkdir -p "$dir"
    export -f make_page is_plate lines_of
    export serif sans
    seq 1 "$pages" | xargs -P "$(nproc)" -I{} bash -c "make_page '$dir' {} $width $height $dpi"
    djvm -c "$dir/book.djvu" $(seq -f "$dir/%g.djvu" 1 "$pages")
    ;;
scan)
    [ $# -eq 5 ] || usage
    dir=$2 page=$3 seed=$4 out=$5
    read -r width height < <(identify -format '%w %h\n' "$dir/$page.clean.png")
    read -r scale turn dx dy < <(awk -v seed="$seed" -v W="$width" -v H="$height" 'BEGIN {
        srand(seed); printf "%.4f %.3f %.1f %.1f\n", 0.97 + 0.06 * rand(), -2 + 4 * rand(),
        (-0.03 + 0.06 * rand()) * W, (-0.03 + 0.06 * rand()) * H }')
    casts=(yellow pink lightblue)
    convert "$dir/$page.clean.png" -virtual-pixel white -distort SRT \
        "$((width / 2)),$((height / 2)) $scale $turn $(awk -v a="$width" -v b="$dx" 'BEGIN{print a / 2 + b}'),$(awk -v a="$height" -v b="$dy" 'BEGIN{print a / 2 + b}')" \
        -resize 50% -fill "${casts[$((seed % 3))]}" -colorize 25% -blur 0x0.8 -seed "$seed" -attenuate 0.5 \
        +noise Gaussian -quality 85 "$out"
    ;;
*)
    usage
    ;;
esac
