#!/usr/bin/env bash
# Line art over tints, added to a corpus of bench/make-pages.sh: hatching and line drawing in the text layer (the
# bitonal book's mask, as a hand-coloured engraving or a hatched map is scanned), the colours only in the scan.
#
#   bench/make-line-art.sh DIR      after `bench/make-pages.sh pages DIR 300`: six A4 pages at 300 dpi
#
# Pages p13-p16 hold twelve patches each (three tints, four spacings of one hatching, in page pixels along the
# x axis): p13 diagonal lines of 1 px 6-18 apart, p14 1 px cross-hatching 9-24 apart, p15 horizontal lines of
# 2 px 6-18 apart, p16 vertical lines of 1 px 4-18 apart; p17 is an engraving (a photo drawn as lines of a 9 px
# line screen, the photo's colours lightened under them), p18 a map (six tinted regions hatched, stippled and
# drawn with contours, and their names). Each page gets, as bench/make-pages.sh's do, NAME.clean.ppm,
# NAME.text.pbm and NAME.djvu, a line "NAME KIND" in DIR/pages.txt, and NAME.areas.txt: "LABEL X Y W H" for each
# patch or region. DIR/book.djvu is joined again with every page. Deterministic.
set -euo pipefail

[ $# -eq 1 ] && [ -f "$1/pages.txt" ] || { sed -n '4,5p' "${BASH_SOURCE[0]}" | sed 's/^# //' >&2; exit 64; }
DIR=$1
W=2480 H=3508
paper='#fbf9f3'
serif=DejaVu-Serif
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A PBM tile of SIZE x SIZE whose pixels are black where the awk condition on x and y holds.
tile() {
    local out=$1 size=$2 condition=$3
    awk -v s="$size" "BEGIN { print \"P1\"; print s, s; for (y = 0; y < s; y++) { row = \"\";
        for (x = 0; x < s; x++) row = row ((($condition)) ? \"1 \" : \"0 \"); print row } }" >"$out"
}

# Text layer and clean page from the drawing options gathered in TEXT (black on white) and TINTS (on paper).
finish_page() {
    local name=$1 kind=$2
    convert -size "${W}x${H}" xc:white "${TEXT[@]}" -threshold 50% -monochrome "$DIR/$name.text.pbm"
    convert -size "${W}x${H}" xc:"$paper" "${TINTS[@]}" \
        \( "$DIR/$name.text.pbm" -negate -alpha copy -fill black -colorize 100 \) -composite \
        -alpha off -depth 8 "$DIR/$name.clean.ppm"
    cjb2 -dpi 300 "$DIR/$name.text.pbm" "$DIR/$name.djvu"
    echo "$name $kind" >>"$DIR/pages.txt"
}

# Twelve patches: three tints (columns) by four spacings (rows) of one hatching, the awk condition of its tile
# using s for the spacing; a caption under each.
patches() {
    local name=$1 kind=$2 condition=$3 spacings=($4) tints=($5)
    local m=$((W / 12)) gap=$((W / 40)) pw ph=680 row col x y
    pw=$(((W - 2 * m - 2 * gap) / 3))
    TEXT=() TINTS=()
    : >"$DIR/$name.areas.txt"
    for row in 0 1 2 3; do
        local s=${spacings[$row]}
        tile "$work/$s.pbm" "$s" "$condition"
        for col in 0 1 2; do
            x=$((m + col * (pw + gap))) y=$((m + row * (ph + 94)))
            TEXT+=(\( -size "${pw}x$ph" "tile:$work/$s.pbm" \) -geometry "+$x+$y" -composite
                -font $serif -pointsize 31 -fill black -annotate "+$x+$((y + ph + 50))" "$kind, $s px apart")
            TINTS+=(-fill "${tints[$col]}" -draw "rectangle $x,$y $((x + pw - 1)),$((y + ph - 1))")
            echo "$s-${tints[$col]#\#} $x $y $pw $ph" >>"$DIR/$name.areas.txt"
        done
    done
    finish_page "$name" "$kind"
}

patches p13 hatch-1px '(x + y) % s == 0' '6 9 12 18' '#f0a040 #80b0e0 #90c070'
patches p14 cross-1px '(x + y) % s == 0 || (x - y + s * s) % s == 0' '9 12 18 24' '#d05040 #f0e060 #40a0a0'
patches p15 lines-2px 'y % s < 2' '6 9 12 18' '#a070c0 #f0a0b0 #304890'
patches p16 lines-1px 'x % s == 0' '4 6 9 18' '#b07040 #c0e070 #8090a0'

# The engraving: the photo's lightness drawn by a diagonal line screen of 9 px (lines up to 6 px wide in the
# shadows, none in the highlights), its colours lightened under the lines.
m=$((W / 12)) pw=$((W - W / 6)) ph=$((H - H / 6))
convert /usr/share/backgrounds/mate/nature/LadyBird.jpg -resize "${pw}x${ph}^" -gravity center -extent "${pw}x$ph" \
    +repage -depth 8 "$work/photo.ppm"
awk 'BEGIN { print "P2"; print 9, 9; print 255; for (y = 0; y < 9; y++) { row = "";
    for (x = 0; x < 9; x++) row = row int(((x + y) % 9) * 255 / 9) " "; print row } }' >"$work/ramp.pgm"
convert -size "${pw}x$ph" "tile:$work/ramp.pgm" \( "$work/photo.ppm" -colorspace Gray -evaluate multiply 0.7 \) \
    -compose plus -composite -threshold 70% -depth 8 "$work/lines.pgm"
convert "$work/photo.ppm" -modulate 135,75 "$work/wash.ppm"
TEXT=("$work/lines.pgm" -geometry "+$m+$m" -compose over -composite
    -font $serif -pointsize 40 -annotate "+$m+$((m + ph + 80))" "Plate 17. The ladybird, engraved and coloured by hand")
TINTS=("$work/wash.ppm" -geometry "+$m+$m" -composite)
echo "engraving $m $m $pw $ph" >"$DIR/p17.areas.txt"
finish_page p17 engraving

# The map: six regions, each tinted and drawn its own way, and named.
TEXT=() TINTS=()
: >"$DIR/p18.areas.txt"
region() {
    local label=$1 tint=$2 x=$3 y=$4 w=$5 h=$6 size=$7 condition=$8
    tile "$work/$label.pbm" "$size" "$condition"
    TEXT+=(\( -size "${w}x$h" "tile:$work/$label.pbm" \) -geometry "+$x+$y" -composite
        -font $serif -pointsize 60 -fill black -annotate "+$((x + 40))+$((y + 90))" "${label^^}")
    TINTS+=(-fill "$tint" -draw "rectangle $x,$y $((x + w - 1)),$((y + h - 1))")
    echo "$label $x $y $w $h" >>"$DIR/p18.areas.txt"
}
region sea '#90b8e0' 200 200 2080 700 12 'y % s == 0'
region forest '#70a060' 200 940 1000 1100 9 '(x + y) % s == 0'
region fields '#e8d870' 1240 940 1040 1100 18 '(x + y) % s == 0 || (x - y + s * s) % s == 0'
region town '#d06050' 200 2080 700 1200 9 '(x + y) % s < 2'
region marsh '#60a8a0' 940 2080 600 1200 6 'x % s < 2 && y % s < 2'
region hills '#c09060' 1580 2080 700 1200 1 '0'
for radius in $(seq 30 15 600); do  # the hills' contours
    TEXT+=(-fill none -stroke black -strokewidth 1 -draw "circle 1930,2680 $((1930 + radius)),2680" -stroke none)
done
TEXT+=(-fill black -font $serif -pointsize 40 -annotate +200+3400 "Map 18. The country about the lake")
finish_page p18 map

pages=()
while read -r name kind; do
    pages+=("$DIR/$name.djvu")
done <"$DIR/pages.txt"
djvm -c "$DIR/book.djvu" "${pages[@]}"
