#!/usr/bin/env bash
# How much text a page needs for its scan to be aligned: A4 pages at 300 dpi, each a plate (a photo of
# mate-backgrounds over the top 70 % of the page) with 0 to 16 lines of a caption below it in DejaVu Serif at
# 12 pt (lines of up to 70 characters, or of up to 35), or one title line in DejaVu Sans Bold at 36 pt. Each page is scanned at ratios 1/2 and 1/3 after a
# turn of up to 1.5 degrees and a shift of up to 40 page pixels, with scanner blur and noise; a third scan is
# of the same layout on another photo with other words, which must be refused. Prints, for each page, the
# share of its mask's pixels that are text (what Convert measures before it aligns) and the confidences.
# Usage: bench/align_text_threshold.sh [BUILD_FOLDER]
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
aligner="$build/bin/align_scan"
helper="$build/Quillory/djvupagemask"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
W=2480 H=3508 pt=49
photos=/usr/share/backgrounds/mate/nature

# LINES lines of at most WIDTH characters of a licence every Debian system has, from line SKIP on.
words() { tr -s ' \n' ' ' </usr/share/common-licenses/GPL-3 | fold -s -w "$3" | sed -n "$(($1 + 1)),$(($1 + $2))p"; }

# page NAME PHOTO SKIP KIND LINES: NAME.clean.ppm and NAME.mask.pbm (through cjb2 and djvupagemask).
page() {
    local name=$1 photo=$2 skip=$3 kind=$4 lines=$5 text=()
    local ph=$((H * 7 / 10)) m=$((W / 12))
    if [ "$kind" = title ]; then
        text=(-font DejaVu-Sans-Bold -pointsize $((pt * 3)) -annotate +$m+$((ph + m + pt * 3))
            "$(words "$skip" 1 24)")
    elif [ "$lines" -gt 0 ]; then
        text=(-font DejaVu-Serif -pointsize $pt -interline-spacing $((pt / 3)) -annotate +$m+$((ph + m + pt))
            "$(words "$skip" "$lines" "$([ "$kind" = short ] && echo 35 || echo 70)")")
    fi
    convert -size ${W}x$H xc:white -fill black "${text[@]}" -threshold 50% -monochrome "$work/$name.text.pbm"
    cjb2 -dpi 300 "$work/$name.text.pbm" "$work/$name.djvu"
    "$helper" "$work/$name.djvu" /dev/null "1:1:$work/$name.mask.pbm"  # the mask Convert aligns to
    convert -size ${W}x$H xc:'#fbf9f3' \( "$photos/$photo" -resize "$((W - 2 * m))x$ph^" -gravity center \
        -extent "$((W - 2 * m))x$ph" \) -gravity northwest -geometry +$m+$((m / 2)) -composite \
        \( "$work/$name.text.pbm" -negate -alpha copy -fill black -colorize 100 \) -composite \
        -alpha off -depth 8 "$work/$name.clean.ppm"
}

# scan NAME FACTOR SEED: NAME.FACTOR.ppm, the page turned and shifted, blurred, reduced by FACTOR, noisy.
scan() {
    local name=$1 factor=$2 seed=$3 srt
    srt=$(awk -v s="$seed" -v W=$W -v H=$H 'BEGIN { srand(s)
        printf "%.1f,%.1f 1 %.3f %.1f,%.1f", W / 2, H / 2, -1.5 + 3 * rand(), W / 2 - 40 + 80 * rand(), H / 2 - 40 + 80 * rand() }')
    convert "$work/$name.clean.ppm" -virtual-pixel white -distort SRT "$srt" +repage \
        -blur 0x"$(echo "$factor * 0.4" | bc -l)" -filter Box -resize "$(((W + factor - 1) / factor))x$(((H + factor - 1) / factor))!" \
        -seed "$seed" -attenuate 0.4 +noise Gaussian -depth 8 "$work/$name.$factor.ppm"
}
export -f words page scan
export work W H pt photos helper

layouts=()
for lines in 0 1 2 3 4 6 8 12 16; do layouts+=("caption $lines"); done
for lines in 1 2 3 4; do layouts+=("short $lines"); done
layouts+=("title 1")
jobs=()
k=0
for layout in "${layouts[@]}"; do
    read -r kind lines <<<"$layout"
    jobs+=("a$k Storm.jpg $((k * 30)) $kind $lines" "b$k Garden.jpg $((k * 30 + 15)) $kind $lines")
    k=$((k + 1))
done
printf '%s\n' "${jobs[@]}" | xargs -P 6 -L1 bash -ec 'page "$0" "$1" "$2" "$3" "$4"'
for k in "${!layouts[@]}"; do printf '%s\n' "a$k 2 $((k * 7 + 1))" "a$k 3 $((k * 7 + 2))" "b$k 3 $((k * 7 + 3))"; done |
    xargs -P 6 -L1 bash -ec 'scan "$0" "$1" "$2"'

confidence() { "$aligner" "$work/$1.mask.pbm" "$work/$2" "$work/$1.clean.ppm" "$3" 3 1 0 0 0 | sed -n 's/.*\bconfidence=\([^ ]*\).*/\1/p'; }
printf '%-12s %-10s %-16s %-16s %s\n' layout text_share right_at_1/2 right_at_1/3 other_page
for k in "${!layouts[@]}"; do
    share=$(convert "$work/a$k.mask.pbm" -format '%[fx:1-mean]' info:)
    printf '%-12s %-10.5f %-16s %-16s %s\n' "${layouts[$k]// /-}" "$share" \
        "$(confidence a$k a$k.2.ppm 0.5)" "$(confidence a$k a$k.3.ppm 0.333333)" "$(confidence a$k b$k.3.ppm 0.333333)"
done
