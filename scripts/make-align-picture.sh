#!/usr/bin/env bash
# Makes data/help/align-before-after.png: a word of a page whose text lies over a photo, with the colour scan
# pasted as it is (turned 1° and shifted) and aligned, each through quillory-cli convert and insert.
# Usage: make-align-picture.sh [BUILD] (default: build).
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cli=$(cd "${1:-$here/build}" && pwd)/Quillory/quillory-cli
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
fonts=/usr/share/fonts/truetype/dejavu
photo=/usr/share/backgrounds/mate/nature/Storm.jpg
# An A5 page at 200 dpi: a photo, and text over it and below it.
# The text beneath the plate: lines of a licence that Debian ships.
lines=()
i=0
while IFS= read -r line; do
  lines+=(-annotate +120+$((900 + i * 36)) "$line")
  i=$((i + 1))
done < <(sed -n '/^ *The licenses for most/,$p' /usr/share/common-licenses/GPL-3 | grep -v '^ *$' | head -18 | cut -c1-62)
convert -size 1166x1654 xc:none -fill black -font $fonts/DejaVuSerif.ttf -pointsize 26 \
  -annotate +140+300 'Quiet harbour at dusk' -annotate +140+360 'the boats come home late' "${lines[@]}" \
  -font $fonts/DejaVuSans-Bold.ttf -pointsize 60 -annotate +150+200 'Plate One' text.png
convert text.png -background white -flatten -threshold 50% text.pbm
cjb2 -dpi 200 text.pbm book.djvu
convert -size 1166x1654 xc:white \( "$photo" -resize 940x620! \) -geometry +110+80 -composite text.png -composite clean.png
# The scan: half the resolution, turned 1° about the page's centre, shifted, blurred, noisy, JPEG 85.
mkdir scans
convert clean.png -virtual-pixel white -distort SRT '583,827 1 1 589,823' -resize 583x827! \
  -blur 0x0.8 -attenuate 0.5 +noise Gaussian -quality 85 scans/p1.sep.jpg
crop=560x150+120+240
for mode in plain aligned; do
  options=(--target book.djvu)
  [[ $mode == aligned ]] && options+=(--align)
  "$cli" convert "${options[@]}" scans/ 2>/dev/null
  "$cli" insert --target book.djvu --output "$mode.djvu" scans/ 2>/dev/null
  ddjvu -format=ppm -page=1 "$mode.djvu" "$mode.ppm"
  convert "$mode.ppm" -crop $crop +repage "$mode.png"
done
montage plain.png aligned.png -tile 2x1 -geometry +6+0 -background white "$here/data/help/align-before-after.png"
