#!/usr/bin/env bash
# Makes a small sample book and background subscans for it, with DjVuLibre's tools and ImageMagick:
#   make-sample-book.sh OUTDIR
# OUTDIR/book.djvu has five 1275 x 1650 pages at 150 dpi, in components p0001.djvu ... p0005.djvu:
#   1 text mask with a colour of its own (Sjbz, FGbz) and a background (BG44)
#   2 text mask alone (Sjbz) and hidden text (TXTz)
#   3 text mask with a colour foreground image (Sjbz, FG44) and a background (BG44)
#   4 a picture without mask (BG44)
#   5 text mask alone (Sjbz)
# Every page includes the shared annotations (an INCL of a FORM:DJVI component). OUTDIR/subscans/ holds
# the background subscans p001.sep.jpg, p003.sep.jpg and p004.sep.jpg, each 425 x 550: its page reduced
# by 3. Text is rendered with the DejaVu font when ImageMagick can; shapes are drawn otherwise.
set -euo pipefail

out=${1:?usage: make-sample-book.sh OUTDIR}
mkdir -p "$out/subscans"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"

width=1275 height=1650 dpi=150

# A bilevel text page: the lines of text, or bars where text cannot be rendered.
mask() {
    local name=$1 text=$2
    if ! convert -size ${width}x${height} xc:white -font DejaVu-Sans -pointsize 40 -fill black \
            -annotate +120+220 "$text" -monochrome "$name.pbm" 2>/dev/null; then
        convert -size ${width}x${height} xc:white -fill black \
            -draw 'rectangle 120,180 1100,215' -draw 'rectangle 120,260 900,295' -monochrome "$name.pbm"
    fi
    cjb2 -dpi $dpi "$name.pbm" "$name.mask.djvu"
    djvuextract "$name.mask.djvu" Sjbz="$name.sjbz" 2>/dev/null
}

# An IW44 layer of the given size from an ImageMagick image description, as djvumake takes it; c44's
# options follow (a foreground must be a single chunk).
layer() {
    local name=$1 size=$2 image=$3
    shift 3
    convert -size "$size" "$image" -depth 8 "$name.ppm"
    c44 -dpi $dpi "$@" "$name.ppm" "$name.layer.djvu"
    djvuextract "$name.layer.djvu" BG44="$name.iw44" 2>/dev/null
}

mask p0001 $'Chapter One\nThe quick brown fox\njumps over the lazy dog.'
layer p0001.bg 425x550 'gradient:#f4ecd8-#d8c8a0'
djvumake p0001.djvu INFO=,,$dpi Sjbz=p0001.sjbz 'FGbz=#6a1b1b' BG44=p0001.bg.iw44

mask p0002 $'The second page\nhas no background\nand a text layer.'
cp p0002.mask.djvu p0002.djvu
echo '(page 0 0 1275 1650 (line 120 1380 700 1430 "The second page"))' >p0002.txt
djvused -e 'select 1; set-txt p0002.txt' -s p0002.djvu

mask p0003 $'The third page\nhas coloured letters.'
layer p0003.fg 107x138 'gradient:#1040c0-#c01040' -slice 100
layer p0003.bg 425x550 'gradient:#ffffff-#e0e0ff'
djvumake p0003.djvu INFO=,,$dpi Sjbz=p0003.sjbz FG44=p0003.fg.iw44 BG44=p0003.bg.iw44

convert -size ${width}x${height} 'gradient:#2060a0-#a0c060' -fill '#f0d060' -draw 'circle 640,700 640,400' \
    -depth 8 p0004.ppm
c44 -dpi $dpi p0004.ppm p0004.djvu

mask p0005 $'The last page.'
cp p0005.mask.djvu p0005.djvu

djvm -c book.djvu p0001.djvu p0002.djvu p0003.djvu p0004.djvu p0005.djvu
echo '(background #ffffff)' >shared.ant
djvused -s book.djvu -e 'create-shared-ant; set-ant shared.ant'
cp book.djvu "$out/book.djvu"

# The subscans: what a scanner's colour pass of the illustrations gives, at a third of the page size.
convert -size 425x550 'gradient:#c03020-#f0e040' -fill '#204080' -draw 'rectangle 60,300 360,500' \
    -quality 92 "$out/subscans/p001.sep.jpg"
convert -size 425x550 'radial-gradient:#fff8e0-#806040' -quality 92 "$out/subscans/p003.sep.jpg"
convert -size 425x550 'gradient:#40a040-#f0f0ff' -fill '#a02060' -draw 'circle 212,275 212,120' \
    -quality 92 "$out/subscans/p004.sep.jpg"
echo "$out/book.djvu"
