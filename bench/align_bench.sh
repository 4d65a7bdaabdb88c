#!/usr/bin/env bash
# Alignment of colour scans to their pages' masks on the pages of bench/make-pages.sh (A4 at 300 dpi, black
# text in DejaVu fonts over and beside photos of mate-backgrounds) and three pages of white and yellow text over
# dark photos, each page a cjb2 mask. Each page with text is scanned at a resolution ratio of 1, 1/2 and 1/3
# after a known shift (up to 3 % of the side), turn (up to 2 degrees) and scale (0.97 to 1.03); once more
# shifted only (20, 30 page pixels); once with a keystone (the top edge 8-20 page pixels narrower each side, as
# a book that does not lie flat); and once cropped (8 % of the page missing) or with a yellow colour cast.
# Every scan has scanner blur, noise and JPEG quality 85. For each page a scan of the next such page, which
# should be refused, and a scan of each page without text, which cannot be aligned. Prints each case (the
# corner error in page pixels, the PSNR of the pic on the background's grid for the transform found and for the
# true one), a summary against the goals, the PSNR of the pasted pages (each pic encoded by c44 as the page's
# background, the page rendered by ddjvu, against the clean page) and what -align adds to fi_c44's time.
# Usage: [BASELINE_FI_C44=FI_C44] [ALIGN_BENCH_CORE=N] bench/align_bench.sh [BUILD_FOLDER] [CORPUS_FOLDER]
#   (default: build, a temporary folder; a corpus folder given is kept, and its pages and scans are made only
#   once; FI_C44 another build's fi_c44 measured beside this one's; N the core the runs are bound to, default 0)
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

# The truth of case SEED of KIND at RATIO: where the page's corners lie in the scan (pixel centres on whole
# coordinates), and ImageMagick's Perspective distortion from page to scan, the scan's size.
transform() {
    awk -v seed="$1" -v kind="$2" -v r="$3" -v W=$width -v H=$height 'BEGIN {
        srand(seed); pi = atan2(0, -1)
        s = 0.97 + 0.06 * rand(); turn = -2 + 4 * rand()
        dx = (-0.03 + 0.06 * rand()) * W; dy = (-0.03 + 0.06 * rand()) * H
        keystone = 8 + 12 * rand(); crop = 0
        if (kind == "shift") { s = 1; turn = 0; dx = 20; dy = 30 }
        if (kind == "keystone") { s = 1; turn = turn / 2 }
        if (kind == "crop") crop = 0.08
        w = int(W * r * (1 - crop) + 0.5); h = int(H * r + 0.5)
        a = s / r; c = cos(turn * pi / 180); n = sin(turn * pi / 180)
        csx = (w - 1) / 2; csy = (h - 1) / 2
        tx = (W - 1) / 2 + dx - a * (c * csx - n * csy); ty = (H - 1) / 2 + dy - a * (n * csx + c * csy)
        split("0 " W - 1 " 0 " W - 1, px, " "); split("0 0 " H - 1 " " H - 1, py, " ")
        line = ""; points = ""
        for (i = 1; i <= 4; i++) {
            # page to scan: the inverse similarity
            ux = px[i] - tx; uy = py[i] - ty
            sx = (c * ux + n * uy) / a; sy = (-n * ux + c * uy) / a
            if (kind == "keystone" && i <= 2) sx += (i == 1 ? 1 : -1) * keystone * r
            points = points sprintf("%.4f %.4f ", sx, sy)
            line = line sprintf("%.4f,%.4f %.4f,%.4f ", px[i] + 0.5, py[i] + 0.5, sx + 0.5, sy + 0.5)
        }
        printf "%s|%s|%dx%d\n", points, line, w, h
    }'
}

# make_scan CASE KIND PAGE RATIO: the scan of PAGE for case CASE, and its truth in truth-CASE.txt.
make_scan() {
    local k=$1 kind=$2 n=$3 r=$4 dir=$work points projection size cast=()
    IFS='|' read -r points projection size < <(transform "$k" "$kind" "$r")
    echo "$points" >"$dir/truth-$k.txt"
    [ "$kind" = cast ] && cast=(-fill '#e8c070' -colorize 30% -modulate 90,130)
    convert "$dir/$n.clean.ppm" -virtual-pixel white -define distort:viewport="$size+0+0" \
        -distort Perspective "$projection" +repage "${cast[@]}" -blur 0x1.0 -attenuate 0.5 +noise Gaussian \
        -quality 85 "$dir/scan-$k.jpg"
}

# light_page NAME PHOTO SEED: a page of white and yellow text over a dark photo, a black caption under it.
light_page() {
    local name=$1 photo_file=$2 seed=$3 dir=$work
    local m=$((width / 12)) pw=$((width - width / 6)) ph=$((height * 3 / 5)) pt=$((width / 50))
    local sans=DejaVu-Sans-Bold serif=DejaVu-Serif body
    body=$(tr -s ' \n' ' ' </usr/share/common-licenses/GPL-3 | fold -s -w 60 | sed -n "$((seed * 30 + 1)),$((seed * 30 + 16))p")
    convert "/usr/share/backgrounds/mate/nature/$photo_file" -resize "${pw}x${ph}^" -gravity center \
        -extent "${pw}x${ph}" +repage -modulate 45,110 -depth 8 "$dir/$name.photo.ppm"
    convert -size "${width}x${height}" xc:white -fill black \
        -font $sans -pointsize $((pt * 3)) -annotate +$((m + width / 20))+$((m + ph / 6)) "Part $seed" \
        -font $serif -pointsize $((pt * 11 / 10)) -interline-spacing $((pt / 3)) \
        -annotate +$((m + width / 20))+$((m + ph / 3)) "$body" -threshold 50% -monochrome "$dir/$name.white.pbm"
    convert -size "${width}x${height}" xc:white -fill black \
        -font $sans -pointsize $((pt * 3 / 2)) -annotate +$((m + width / 20))+$((m + ph / 4)) "Night and the sea" \
        -threshold 50% -monochrome "$dir/$name.yellow.pbm"
    convert -size "${width}x${height}" xc:white -fill black \
        -font $serif -pointsize $pt -annotate +$m+$((m + ph + pt * 3)) "Plate $seed. The coast at dusk, from the north." \
        -threshold 50% -monochrome "$dir/$name.black.pbm"
    convert "$dir/$name.white.pbm" "$dir/$name.yellow.pbm" -compose multiply -composite \
        "$dir/$name.black.pbm" -compose multiply -composite -monochrome "$dir/$name.text.pbm"
    convert -size "${width}x${height}" xc:'#fbf9f3' "$dir/$name.photo.ppm" -geometry +$m+$m -composite \
        \( "$dir/$name.white.pbm" -negate -alpha copy -fill white -colorize 100 \) -composite \
        \( "$dir/$name.yellow.pbm" -negate -alpha copy -fill '#ffd830' -colorize 100 \) -composite \
        \( "$dir/$name.black.pbm" -negate -alpha copy -fill black -colorize 100 \) -composite \
        -alpha off -depth 8 "$dir/$name.clean.ppm"
    cjb2 -dpi 300 "$dir/$name.text.pbm" "$dir/$name.djvu"
    rm -f "$dir/$name.photo.ppm" "$dir/$name".{white,yellow,black}.pbm
}

export -f transform make_scan light_page
export work width height

if [ ! -e "$work/pages.txt" ]; then
    echo "making the pages in $work ..." >&2
    "$here/make-pages.sh" pages "$work"
fi
if [ ! -e "$work/light.txt" ]; then
    printf '%s\n' "l01 Storm.jpg 1" "l02 Wood.jpg 2" "l03 RainDrops.jpg 3" | xargs -P 3 -L1 bash -ec 'light_page "$0" "$1" "$2"'
    printf '%s\n' l01 l02 l03 >"$work/light.txt"
fi

ratios=(1 0.5 0.333333333)
cases=()   # "case kind page-of-mask page-of-scan ratio"
mapfile -t texts < <(awk '$2 != "photo" { print $1 }' "$work/pages.txt"; cat "$work/light.txt")
mapfile -t photos < <(awk '$2 == "photo" { print $1 }' "$work/pages.txt")
k=0
add() { cases+=("$k $*"); k=$(( k + 1 )); }
for i in "${!texts[@]}"; do
    n=${texts[$i]}
    r=${ratios[$(( i % 3 ))]}
    for s in "${ratios[@]}"; do add similarity "$n" "$n" "$s"; done
    add shift "$n" "$n" "${ratios[2]}"
    add keystone "$n" "$n" "$r"
    add "$( (( i % 2 )) && echo cast || echo crop)" "$n" "$n" "$r"
    add other "$n" "${texts[$(( (i + 1) % ${#texts[@]} ))]}" "$r"
done
for i in "${!photos[@]}"; do add blank "${photos[$i]}" "${photos[$i]}" "${ratios[$(( i % 3 ))]}"; done

if [ ! -e "$work/made" ]; then
    for name in $(awk '{ print $1 }' "$work/pages.txt") $(cat "$work/light.txt"); do
        ddjvu -format=pbm "$work/$name.djvu" "$work/$name.mask.pbm"
    done
    echo "making ${#cases[@]} scans ..." >&2
    printf '%s\n' "${cases[@]}" | xargs -P 6 -L1 bash -ec 'make_scan "$0" "$1" "$3" "$4"'
    touch "$work/made"
fi

printf '%-5s %-10s %-4s %-4s %-6s %-10s %-10s %-8s %-8s %-9s %s\n' case kind mask scan ratio confidence corner_px \
    seconds psnr true_psnr verdict
for entry in "${cases[@]}"; do
    read -r k kind n m r <<<"$entry"
    # shellcheck disable=SC2046
    pics=()
    [ "$kind" = blank ] || [ "$kind" = other ] || pics=("$work/pic-$k")
    line=$("$aligner" "$work/$n.mask.pbm" "$work/scan-$k.jpg" "$work/$n.clean.ppm" "$r" $factor $(cat "$work/truth-$k.txt") "${pics[@]}")
    value() { sed -n "s/.*\b$1=\([^ ]*\).*/\1/p" <<<"$line"; }
    refused=$(value refused)
    case $kind in
    blank) verdict=$([ "$refused" = yes ] && echo "no-text-refused" || echo "NO-TEXT-ACCEPTED") ;;
    other) verdict=$([ "$refused" = yes ] && echo "other-refused" || echo "OTHER-ACCEPTED") ;;
    *) verdict=$([ "$refused" = yes ] && echo "RIGHT-REFUSED" || echo aligned) ;;
    esac
    if [ "$kind" = blank ] || [ "$kind" = other ]; then
        printf '%-5s %-10s %-4s %-4s %-6.3f %-10s %-10s %-8s %-8s %-9s %s\n' "$k" "$kind" "$n" "$m" "$r" \
            "$(value confidence)" - "$(value seconds)" - - "$verdict"
    else
        printf '%-5s %-10s %-4s %-4s %-6.3f %-10s %-10s %-8s %-8s %-9s %s\n' "$k" "$kind" "$n" "$m" "$r" \
            "$(value confidence)" "$(value corner_error)" "$(value seconds)" "$(value psnr)" "$(value true_psnr)" "$verdict"
    fi
done | tee "$work/cases.txt"

awk '
    function median(list, n,   i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
        return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
    }
    $11 == "aligned" || $11 == "RIGHT-REFUSED" {
        right++; if ($7 <= 1.0) within++; if ($11 == "RIGHT-REFUSED") wrongly++
        kinds[$2]++; if ($7 <= 1.0) kind_within[$2]++; errors[$2, kinds[$2]] = $7
        if ($6 < lowest || lowest == "") lowest = $6
        if ($5 < 0.4) { third++; thirds[third] = $8 }
        gap = $10 - $9; if (gap > 0.3) psnr_far++; if (gap > worst_gap) worst_gap = gap
    }
    $11 == "other-refused" || $11 == "OTHER-ACCEPTED" { other++; if ($11 == "other-refused") refused++; if ($6 > highest) highest = $6 }
    $11 == "no-text-refused" || $11 == "NO-TEXT-ACCEPTED" { blank++; if ($11 == "no-text-refused") blank_refused++ }
    END {
        printf "\nright scans: %d; corner error <= 1.0 px in %d (%.1f %%; goal >= 97 %%); refused %d (goal 0; lowest confidence %.1f)\n",
            right, within, 100 * within / right, wrongly, lowest
        for (kind in kinds) {
            for (i = 1; i <= kinds[kind]; i++) list[i] = errors[kind, i]
            printf "  %-10s %2d scans, <= 1.0 px in %2d, median corner error %.2f px\n", kind, kinds[kind], kind_within[kind], median(list, kinds[kind])
        }
        printf "pic PSNR below the true placement'"'"'s by more than 0.3 dB: %d (worst %.2f dB)\n", psnr_far, worst_gap
        printf "scans of another page: %d; refused %d (goal all; highest confidence %.2f)\n", other, refused, highest
        printf "scans of pages without text: %d; refused %d\n", blank, blank_refused
        printf "A4 at a third of the page'"'"'s resolution: median %.2f s to align on one core (%d scans)\n", median(thirds, third), third
    }' "$work/cases.txt"

# The pasted pages: each right scan's two pics encoded by c44 as the page's background under its text (the cjb2
# mask, black) and the page rendered by ddjvu, against the clean page.
pasted_psnr() {
    local k=$1 n=$2 which psnr line="$1"
    [ -e "$work/$n.sjbz" ] || djvuextract "$work/$n.djvu" Sjbz="$work/$n.sjbz" 2>/dev/null
    for which in found true; do
        c44 -dpi 100 "$work/pic-$k.$which.ppm" "$work/pic-$k.$which.djvu"
        djvuextract "$work/pic-$k.$which.djvu" BG44="$work/pic-$k.$which.bg44" 2>/dev/null
        djvumake "$work/pic-$k.$which.page.djvu" INFO=$width,$height,300 Sjbz="$work/$n.sjbz" \
            BG44="$work/pic-$k.$which.bg44" 2>/dev/null
        ddjvu -format=ppm "$work/pic-$k.$which.page.djvu" "$work/pic-$k.$which.page.ppm"
        psnr=$(compare -metric PSNR "$work/pic-$k.$which.page.ppm" "$work/$n.clean.ppm" null: 2>&1 || true)
        line="$line $psnr"
        rm -f "$work/pic-$k.$which".{djvu,bg44,page.djvu,page.ppm}
    done
    echo "$line"
}
export -f pasted_psnr
for n in "${texts[@]}"; do djvuextract "$work/$n.djvu" Sjbz="$work/$n.sjbz" 2>/dev/null; done
awk '$11 == "aligned" { print $1, $3 }' "$work/cases.txt" | xargs -P 6 -L1 bash -ec 'pasted_psnr "$0" "$1"' \
    | sort -n >"$work/pasted.txt"
awk '{ gap = $3 - $2; n++; if (gap > 0.3) far++; if (gap > worst) worst = gap; if (low == "" || $2 < low) low = $2; if ($2 > high) high = $2 }
    END { printf "pasted pages: %d; PSNR below the true placement'"'"'s by more than 0.3 dB: %d (worst %.2f dB; found %.1f-%.1f dB)\n",
        n, far, worst, low, high }' "$work/pasted.txt"

# What -align adds to fi_c44 on a scan at a third of the page's resolution (the pic its page by 3, a plain pic the
# scan as it is), each run on one core, the two side by side; with BASELINE_FI_C44 set, that build's fi_c44 too.
encoder="$build/Quillory/fi_c44"
baseline=${BASELINE_FI_C44:-}
seconds_of() { local start end; start=$(date +%s.%N); taskset -c "${ALIGN_BENCH_CORE:-0}" "$@" >/dev/null 2>&1 || true; end=$(date +%s.%N); echo "$end - $start" | bc -l; }
for entry in "${cases[@]}"; do
    read -r k kind n m r <<<"$entry"
    [ "$kind" = similarity ] && [ "$r" = "${ratios[2]}" ] || continue
    for round in 1 2 3; do
        plain=$(seconds_of "$encoder" "$work/scan-$k.jpg" "$work/plain.djvu")
        aligned=$(seconds_of "$encoder" -align "$work/$n.mask.pbm" -ratio "$r" "$work/scan-$k.jpg" "$work/aligned.djvu")
        before=-
        [ -n "$baseline" ] && before=$(seconds_of "$baseline" -align "$work/$n.mask.pbm" -ratio "$r" "$work/scan-$k.jpg" "$work/aligned.djvu")
        echo "$k $plain $aligned $before"
    done
done | awk -v baseline="$baseline" '
    function median(list, n,   i, j, t) {
        for (i = 2; i <= n; i++) for (j = i; j > 1 && list[j - 1] > list[j]; j--) { t = list[j]; list[j] = list[j - 1]; list[j - 1] = t }
        return n % 2 ? list[(n + 1) / 2] : (list[n / 2] + list[n / 2 + 1]) / 2
    }
    { n++; added[n] = $3 - $2; if (baseline != "") before[n] = $4 - $2 }
    END {
        printf "fi_c44 -align adds %.3f s (median of %d runs) to a plain fi_c44 on a scan at a third of A4'"'"'s resolution, one core (goal <= 0.3 s)\n", median(added, n), n
        if (baseline != "") printf "  the baseline fi_c44 adds %.3f s in the same runs: ratio %.2f\n", median(before, n), median(added, n) / median(before, n)
    }'
