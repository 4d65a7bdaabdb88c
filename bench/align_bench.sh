#!/usr/bin/env bash
# Alignment of colour scans to their pages' masks on a corpus this script makes: A4 pages at 300 dpi with
# text in DejaVu fonts over and beside photos of mate-backgrounds, each mask made with cjb2, each page
# scanned at a resolution ratio of 1, 1/2 and 1/3 after a known shift (up to 3 % of the side), turn (up to
# 2 degrees) and scale (0.97 to 1.03), with scanner blur, noise and JPEG quality 85; and for every page a
# scan of the next page, which should be refused. Prints each case and a summary against the goals.
# Usage: bench/align_bench.sh [BUILD_FOLDER] [PAGES] [CORPUS_FOLDER]   (default: build, 8 pages, a temporary
# folder; a corpus folder given is kept, and its pages and scans are made only once)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
pages=${2:-8}
aligner="$build/bin/align_scan"
width=2480
height=3508
factor=3   # the pics' BSF
fonts=/usr/share/fonts/truetype/dejavu
photos=(/usr/share/backgrounds/mate/nature/*.jpg)
words=/usr/share/common-licenses/GPL-3

if [ -n "${3:-}" ]; then
    mkdir -p "$3"
    work=$(cd "$3" && pwd)
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi

# make_page N: page N's clean colour page (clean-N.png) and its mask as cjb2 encoded it (mask-N.pbm).
make_page() {
    local n=$1 dir=$work photo=${photos[$(( $1 % ${#photos[@]} ))]}
    local photo_y=$(( n % 2 == 0 ? 300 : 2100 )) text_y=$(( n % 2 == 0 ? 1550 : 300 ))
    local lines=() y=$(( text_y + 40 ))
    while IFS= read -r line; do
        lines+=(-annotate "+290+$y" "$line")
        y=$(( y + 52 ))
    done < <(sed -n "$(( 20 + n * 37 )),$(( 70 + n * 37 ))p" "$words" | tr -s ' \n' ' ' | cut -c1-2300 \
             | sed 's/%/%%/g; s/\\/\\\\/g' | fold -s -w 80)
    convert "$photo" -resize 1900x1100^ -gravity center -extent 1900x1100 "$dir/photo-$n.png"
    convert -size ${width}x${height} xc:none -fill '#141414' -font "$fonts/DejaVuSans-Bold.ttf" -pointsize 120 \
        -annotate +320+$(( photo_y + 560 )) "Plate $n. Field and light" \
        -fill black -font "$fonts/DejaVuSerif.ttf" -pointsize 40 "${lines[@]}" "$dir/text-$n.png"
    convert "$dir/text-$n.png" -background white -flatten -threshold 50% "$dir/text-$n.pbm"
    cjb2 -dpi 300 "$dir/text-$n.pbm" "$dir/mask-$n.djvu"
    ddjvu -format=pbm "$dir/mask-$n.djvu" "$dir/mask-$n.pbm"
    convert -size ${width}x${height} xc:white "$dir/photo-$n.png" -geometry +290+$photo_y -composite \
        "$dir/text-$n.png" -composite "$dir/clean-$n.png"
}

# The true transform of case SEED at RATIO: "scale turn shiftX shiftY" from scan to page (pixel centres on
# whole coordinates) and the ImageMagick AffineProjection from page to scan.
transform() {
    awk -v seed="$1" -v r="$2" -v W=$width -v H=$height 'BEGIN {
        srand(seed); pi = atan2(0, -1)
        s = 0.97 + 0.06 * rand(); turn = -2 + 4 * rand()
        dx = (-0.03 + 0.06 * rand()) * W; dy = (-0.03 + 0.06 * rand()) * H
        w = int(W * r + 0.5); h = int(H * r + 0.5)
        a = s / r; c = cos(turn * pi / 180); n = sin(turn * pi / 180)
        csx = (w - 1) / 2; csy = (h - 1) / 2
        tx = (W - 1) / 2 + dx - a * (c * csx - n * csy); ty = (H - 1) / 2 + dy - a * (n * csx + c * csy)
        m00 = c / a; m01 = n / a; m10 = -n / a; m11 = c / a
        ux = -(m00 * tx + m01 * ty); uy = -(m10 * tx + m11 * ty)
        ix = ux + 0.5 - 0.5 * (m00 + m01); iy = uy + 0.5 - 0.5 * (m10 + m11)
        printf "%.6f %.6f %.4f %.4f %.9f,%.9f,%.9f,%.9f,%.4f,%.4f %dx%d\n", a, turn, tx, ty, m00, m10, m01, m11, ix, iy, w, h
    }'
}

# make_scan CASE PAGE RATIO: the scan of PAGE for case CASE, and its truth in truth-CASE.txt.
make_scan() {
    local k=$1 n=$2 r=$3 dir=$work
    read -r a turn tx ty projection size < <(transform "$k" "$r")
    echo "$a $turn $tx $ty" >"$dir/truth-$k.txt"
    convert "$dir/clean-$n.png" -virtual-pixel white -define distort:viewport="$size+0+0" \
        -distort AffineProjection "$projection" +repage -blur 0x1.0 -attenuate 0.5 +noise Gaussian \
        -quality 85 "$dir/scan-$k.jpg"
}

export -f make_page transform make_scan
export work width height fonts words
export photos_list="${photos[*]}"

ratios=(1 0.5 0.333333333)
cases=()   # "case page-of-mask page-of-scan ratio"
for n in $(seq 0 $(( pages - 1 ))); do
    for i in 0 1 2; do cases+=("$(( n * 4 + i )) $n $n ${ratios[$i]}"); done
    cases+=("$(( n * 4 + 3 )) $n $(( (n + 1) % pages )) ${ratios[$(( n % 3 ))]}")
done

if [ ! -e "$work/made-$pages" ]; then
    echo "making $pages pages and ${#cases[@]} scans in $work ..." >&2
    seq 0 $(( pages - 1 )) | xargs -P 6 -I{} bash -ec 'photos=($photos_list); make_page {}'
    printf '%s\n' "${cases[@]}" | xargs -P 6 -L1 bash -ec 'make_scan "$0" "$2" "$3"'
    touch "$work/made-$pages"
fi

printf '%-5s %-4s %-4s %-6s %-9s %-10s %-8s %-8s %-9s %s\n' case mask scan ratio confidence corner_px seconds psnr true_psnr verdict
for entry in "${cases[@]}"; do
    read -r k n m r <<<"$entry"
    read -r a turn tx ty <"$work/truth-$k.txt"
    line=$("$aligner" "$work/mask-$n.pbm" "$work/scan-$k.jpg" "$work/clean-$n.png" "$r" $factor "$a" "$turn" "$tx" "$ty")
    value() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$line"; }
    confidence=$(value confidence); refused=$(value refused)
    if [ "$n" = "$m" ]; then
        verdict=$([ "$refused" = yes ] && echo "RIGHT SCAN REFUSED" || echo aligned)
        printf '%-5s %-4s %-4s %-6.3f %-9s %-10s %-8s %-8s %-9s %s\n' "$k" "$n" "$m" "$r" "$confidence" \
            "$(value corner_error)" "$(value seconds)" "$(value psnr)" "$(value true_psnr)" "$verdict"
    else
        verdict=$([ "$refused" = yes ] && echo "other page refused" || echo "OTHER PAGE ACCEPTED")
        printf '%-5s %-4s %-4s %-6.3f %-9s %-10s %-8s %-8s %-9s %s\n' "$k" "$n" "$m" "$r" "$confidence" - \
            "$(value seconds)" - - "$verdict"
    fi
done | tee "$work/cases.txt"

awk -v ratio_full="1.000" '
    $10 == "aligned" || $10 == "RIGHT" {
        right++; if ($6 <= 1.0) within++; if ($10 == "RIGHT") wrongly++
        if ($4 == ratio_full) { full++; time += $7; if ($7 > worst) worst = $7 }
        gap = $9 - $8; if (gap > 0.5) psnr_far++; if (gap > worst_gap) worst_gap = gap
    }
    $10 == "other" || $10 == "OTHER" { other++; if ($10 == "other") refused++ }
    END {
        printf "\nright scans: %d; corner error <= 1.0 px in %d (%.0f %%; goal >= 95 %%); refused %d (goal 0)\n",
            right, within, 100 * within / right, wrongly
        printf "A4 300 dpi scans (ratio 1): mean %.2f s, worst %.2f s on one core (goal <= 1.5 s)\n", time / full, worst
        printf "background PSNR below the true transform'"'"'s by more than 0.5 dB: %d (worst %.2f dB)\n", psnr_far, worst_gap
        printf "scans of another page: %d; refused %d (%.0f %%; goal >= 95 %%)\n", other, refused, 100 * refused / other
    }' "$work/cases.txt"
