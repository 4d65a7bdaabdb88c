#!/usr/bin/env bash
# A corpus of book pages for benchmarks: photos that Debian packages ship (mate-backgrounds) and text in
# DejaVu fonts (fonts-dejavu-core), drawn with ImageMagick and made into DjVu pages with cjb2.
#
#   bench/make-pages.sh pages DIR [DPI]          the pages (A4 at DPI, default 300)
#   bench/make-pages.sh scan DIR [FACTOR]        a scan of every page, reduced by FACTOR (default 3)
#   bench/make-pages.sh degrade IN OUT FACTOR    one image: scanner blur, reduction by FACTOR, noise
#                                                (SCAN_NOISE=0: none; default 0.4, ImageMagick's -attenuate)
#
# `pages` writes, for every page NAME (p01 ... p12) of DIR/pages.txt (lines "NAME KIND", KIND one of
# over-photo, tinted-box, dense, photo):
#   DIR/NAME.clean.ppm  the page as printed, W x H colour (the text black)
#   DIR/NAME.text.pbm   its text layer, W x H bitonal (black = text; all white on a photo page)
#   DIR/NAME.djvu       the book's page: `cjb2 -dpi DPI` of the text layer (Sjbz alone, no dictionary)
#   DIR/book.djvu       the pages joined in order with `djvm -c` (page N is pNN)
# `scan` writes DIR/NAME.scan.ppm for every page of DIR/pages.txt: `degrade` of NAME.clean.ppm, a
# ceil(W/FACTOR) x ceil(H/FACTOR) subscan that fits its page at that factor. `degrade` alone serves
# callers that move or turn the clean page first. Every step is deterministic (fixed noise seeds).
set -euo pipefail

photos=/usr/share/backgrounds/mate/nature
serif=DejaVu-Serif
sans=DejaVu-Sans-Bold

usage() { sed -n '5,8p' "${BASH_SOURCE[0]}" | sed 's/^# //' >&2; exit 64; }

# Body text: the lines of a licence every Debian system has, cut to COUNT lines of at most 70 characters.
body_text() {
    local skip=$1 count=$2
    tr -s ' \n' ' ' </usr/share/common-licenses/GPL-3 | fold -s -w 70 | sed -n "$((skip + 1)),$((skip + count))p"
}

# The text layer: every text of the page, drawn black on white, then made bitonal. Arguments are
# ImageMagick drawing options (-pointsize, -font, -annotate ...).
text_layer() {
    local out=$1
    shift
    convert -size "${W}x${H}" xc:white -fill black "$@" -threshold 50% -monochrome "$out"
}

# A photo scaled to cover a WxH box, cropped to it, in the work file $PHOTO.
photo() {
    local file=$1 size=$2
    convert "$photos/$file" -resize "${size}^" -gravity center -extent "$size" +repage -depth 8 "$PHOTO"
}

# The clean page: a paper ground, the pictures and boxes (ImageMagick options), the text layer in black.
clean_page() {
    local name=$1
    shift
    convert -size "${W}x${H}" xc:'#fbf9f3' "$@" \
        \( "$DIR/$name.text.pbm" -negate -alpha copy -fill black -colorize 100 \) -composite \
        -alpha off -depth 8 "$DIR/$name.clean.ppm"
}

# One page of each kind; the numbers are fractions of the page so any DPI gives the same layout.
make_page() {
    local name=$1 kind=$2 photo_file=$3 seed=$4
    local m=$((W / 12)) pw=$((W - W / 6)) ph=$((H * 2 / 5)) pt=$((W / 50)) lines
    case $kind in
    over-photo)
        photo "$photo_file" "${pw}x${ph}"
        lines=$(body_text $((seed * 40)) 30)
        text_layer "$DIR/$name.text.pbm" \
            -font $sans -pointsize $((pt * 3)) -annotate +$((m + W / 20))+$((m + ph / 3)) "Chapter $seed" \
            -font $sans -pointsize $((pt * 3 / 2)) -annotate +$((m + W / 20))+$((m + ph / 2)) "Landscapes and light" \
            -font $serif -pointsize $pt -interline-spacing $((pt / 3)) -annotate +$m+$((m + ph + pt * 3)) "$lines"
        clean_page "$name" "$PHOTO" -geometry +$m+$m -composite
        ;;
    tinted-box)
        photo "$photo_file" "${pw}x${ph}"
        lines=$(body_text $((seed * 40)) 22)
        local box_top=$((m + ph + pt * 2)) box_h=$((H / 4))
        text_layer "$DIR/$name.text.pbm" \
            -font $sans -pointsize $((pt * 2)) -annotate +$((m + pt))+$((box_top + pt * 3)) "Note $seed" \
            -font $serif -pointsize $pt -interline-spacing $((pt / 4)) \
            -annotate +$((m + pt))+$((box_top + pt * 5)) "$(body_text $((seed * 40 + 30)) 9)" \
            -annotate +$m+$((box_top + box_h + pt * 3)) "$lines"
        clean_page "$name" "$PHOTO" -geometry +$m+$m -composite \
            -fill "$(printf '#%02x%02x%02x' $((200 + seed * 3)) $((220 - seed * 2)) 235)" \
            -draw "roundrectangle $m,$box_top $((m + pw)),$((box_top + box_h)) $pt,$pt"
        ;;
    dense)
        lines=$(body_text $((seed * 40)) 76)
        local small=$((W / 4))
        photo "$photo_file" "${small}x${small}"
        text_layer "$DIR/$name.text.pbm" \
            -font $serif -pointsize $((pt * 9 / 10)) -interline-spacing $((pt / 6)) -annotate +$m+$((m + pt)) "$lines"
        clean_page "$name" "$PHOTO" \
            -geometry +$((W - m - small))+$((H - m - small)) -composite
        ;;
    photo)
        photo "$photo_file" "${pw}x$((H - 2 * m))"
        text_layer "$DIR/$name.text.pbm"
        clean_page "$name" "$PHOTO" -geometry +$m+$m -composite
        ;;
    esac
    cjb2 -dpi "$DPI" "$DIR/$name.text.pbm" "$DIR/$name.djvu"
}

make_pages() {
    DIR=$1 DPI=${2:-300}
    W=$((DPI * 2480 / 300)) H=$((DPI * 3508 / 300))
    mkdir -p "$DIR"
    PHOTO=$DIR/photo.tmp.ppm
    local kinds=(over-photo over-photo over-photo tinted-box tinted-box tinted-box dense dense dense photo photo photo)
    local files=(Storm.jpg Garden.jpg LadyBird.jpg Dune.jpg TwoWings.jpg Aqua.jpg RainDrops.jpg YellowFlower.jpg
        GreenMeadow.jpg Wood.jpg Blinds.jpg FreshFlower.jpg)
    local i pages=()
    : >"$DIR/pages.txt"
    for i in "${!kinds[@]}"; do
        local name
        name=p$(printf %02d $((i + 1)))
        make_page "$name" "${kinds[$i]}" "${files[$i]}" $((i + 1))
        echo "$name ${kinds[$i]}" >>"$DIR/pages.txt"
        pages+=("$DIR/$name.djvu")
    done
    rm -f "$PHOTO"
    djvm -c "$DIR/book.djvu" "${pages[@]}"
}

# Scanner blur (a Gaussian of 0.4 of the factor), reduction by area averaging to the pic grid, noise.
degrade() {
    local in=$1 out=$2 factor=$3 seed=${4:-1}
    local size w h
    size=$(identify -format '%w %h' "$in")
    read -r w h <<<"$size"
    convert "$in" -blur 0x"$(echo "$factor * 0.4" | bc -l)" \
        -filter Box -resize "$(((w + factor - 1) / factor))x$(((h + factor - 1) / factor))!" \
        -seed "$seed" -attenuate "${SCAN_NOISE:-0.4}" +noise Gaussian -depth 8 "$out"
}

make_scans() {
    local dir=$1 factor=${2:-3} name kind seed=1
    while read -r name kind; do
        degrade "$dir/$name.clean.ppm" "$dir/$name.scan.ppm" "$factor" $((seed++))
    done <"$dir/pages.txt"
}

case ${1:-} in
pages) [ $# -ge 2 ] || usage; make_pages "$2" "${3:-300}" ;;
scan) [ $# -ge 2 ] || usage; make_scans "$2" "${3:-3}" ;;
degrade) [ $# -eq 4 ] || usage; degrade "$2" "$3" "$4" ;;
*) usage ;;
esac
