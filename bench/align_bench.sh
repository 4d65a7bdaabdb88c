#!/usr/bin/env bash
# Alignment of colour scans to their pages' masks on the pages of bench/make-pages.sh (A4 at 300 dpi, text
# in DejaVu fonts over and beside photos of mate-backgrounds, each page a cjb2 mask): each page with text
# scanned at a resolution ratio of 1, 1/2 and 1/3 after a known shift (up to 3 % of the side), turn (up to
# 2 degrees) and scale (0.97 to 1.03), with scanner blur, noise and JPEG quality 85; for each of them a scan
# of the next such page, which should be refused; and a scan of each page without text, which cannot be
# aligned. Prints each case and a summary against the goals.
# Usage: bench/align_bench.sh [BUILD_FOLDER] [CORPUS_FOLDER]   (default: build, a temporary folder; a corpus
# folder given is kept, and its pages and scans are made only once)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
aligner="$build/bin/align_scan"
width=2480
height=3508
factor=3   # the pics' BSF

if [ -n "${2:-}" ]; then
    mkdir -p "$2"
    work=$(cd "$2" && pwd)
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi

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
    convert "$dir/$n.clean.ppm" -virtual-pixel white -define distort:viewport="$size+0+0" \
        -distort AffineProjection "$projection" +repage -blur 0x1.0 -attenuate 0.5 +noise Gaussian \
        -quality 85 "$dir/scan-$k.jpg"
}

export -f transform make_scan
export work width height

ratios=(1 0.5 0.333333333)
cases=()   # "case page-of-mask page-of-scan ratio"
if [ ! -e "$work/made" ]; then
    echo "making the pages in $work ..." >&2
    "$here/make-pages.sh" pages "$work"
fi
mapfile -t texts < <(awk '$2 != "photo" { print $1 }' "$work/pages.txt")
mapfile -t photos < <(awk '$2 == "photo" { print $1 }' "$work/pages.txt")
k=0
for i in "${!texts[@]}"; do
    n=${texts[$i]}
    for r in "${ratios[@]}"; do cases+=("$k $n $n $r"); k=$(( k + 1 )); done
    cases+=("$k $n ${texts[$(( (i + 1) % ${#texts[@]} ))]} ${ratios[$(( i % 3 ))]}"); k=$(( k + 1 ))
done
for i in "${!photos[@]}"; do
    cases+=("$k ${photos[$i]} ${photos[$i]} ${ratios[$(( i % 3 ))]}"); k=$(( k + 1 ))
done

if [ ! -e "$work/made" ]; then
    for name in $(awk '{ print $1 }' "$work/pages.txt"); do
        ddjvu -format=pbm "$work/$name.djvu" "$work/$name.mask.pbm"
    done
    echo "making ${#cases[@]} scans ..." >&2
    printf '%s\n' "${cases[@]}" | xargs -P 6 -L1 bash -ec 'make_scan "$0" "$2" "$3"'
    touch "$work/made"
fi

printf '%-5s %-4s %-4s %-6s %-9s %-10s %-8s %-8s %-9s %s\n' case mask scan ratio confidence corner_px seconds psnr true_psnr verdict
for entry in "${cases[@]}"; do
    read -r k n m r <<<"$entry"
    read -r a turn tx ty <"$work/truth-$k.txt"
    line=$("$aligner" "$work/$n.mask.pbm" "$work/scan-$k.jpg" "$work/$n.clean.ppm" "$r" $factor "$a" "$turn" "$tx" "$ty")
    value() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$line"; }
    confidence=$(value confidence); refused=$(value refused)
    if grep -qx "$n photo" "$work/pages.txt"; then
        verdict=$([ "$refused" = yes ] && echo "no text, refused" || echo "NO TEXT ACCEPTED")
        printf '%-5s %-4s %-4s %-6.3f %-9s %-10s %-8s %-8s %-9s %s\n' "$k" "$n" "$m" "$r" "$confidence" - \
            "$(value seconds)" - - "$verdict"
    elif [ "$n" = "$m" ]; then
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
    $10 == "no" || $10 == "NO" { blank++; if ($10 == "no") blank_refused++ }
    END {
        printf "\nright scans: %d; corner error <= 1.0 px in %d (%.0f %%; goal >= 95 %%); refused %d (goal 0)\n",
            right, within, 100 * within / right, wrongly
        printf "A4 300 dpi scans (ratio 1): mean %.2f s, worst %.2f s on one core (goal <= 1.5 s)\n", time / full, worst
        printf "background PSNR below the true transform'"'"'s by more than 0.5 dB: %d (worst %.2f dB)\n", psnr_far, worst_gap
        printf "scans of another page: %d; refused %d (%.0f %%; goal >= 95 %%)\n", other, refused, 100 * refused / other
        printf "scans of pages without text: %d; refused %d\n", blank, blank_refused
    }' "$work/cases.txt"
