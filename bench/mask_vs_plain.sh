#!/usr/bin/env bash
# Pics encoded with their pages' masks against plain pics, on the corpus of bench/make-pages.sh (twelve A4 pages
# at 300 dpi) and bench/make-line-art.sh (six pages of hatching and line art over tints), scans reduced by 3: per
# page and in median, the BG44 bytes of each pic (c44's default slices for both), and the background PSNR and
# mean CIEDE2000 colour difference of the page as ddjvu renders it after the insertion, against the clean page, on
# the pixels that are not text (bench/background_difference); then the wall time of `quillory-cli convert
# --target` with and without the masks (best of a few rounds, alternating), and what the masks' rendering alone
# takes: djvupagemask on every page in one process (as `--jobs 1` runs it) and in processes of two pages at once
# (as all cores do). Not run by the tests.
# Usage: bench/mask_vs_plain.sh [PROGRAM_FOLDER [CORPUS]]   (default: build/Quillory, and background_difference
#        from the build's bin/ beside it; a new corpus when CORPUS is not given, else the pages and scans already
#        there)   QUILLORY_BENCH_REPEATS=N (default 3)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=program-folder.sh
source "$here/program-folder.sh"
built=$(cd "${1:-$here/../build/Quillory}" && pwd)
difference=$built/../bin/background_difference
repeats=${QUILLORY_BENCH_REPEATS:-3}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
corpus=${2:-$work/corpus}
if [ ! -f "$corpus/pages.txt" ]; then
    "$here/make-pages.sh" pages "$corpus" 300
    "$here/make-line-art.sh" "$corpus"
    "$here/make-pages.sh" scan "$corpus" 3
fi
copy_program_folder "$built" "$work/program"
cli=$work/program/quillory-cli
mkdir -p "$work/scans"
while read -r name kind; do
    ln -s "$corpus/$name.scan.ppm" "$work/scans/${name#p}.sep.ppm"
done <"$corpus/pages.txt"
book=$corpus/book.djvu

# BG44 bytes of a pic: the data of all its BG44 chunks.
bg44_bytes() { djvudump "$1" | sed -n 's/.*BG44 \[\([0-9]*\)\].*/\1/p' | paste -sd+ | bc; }

# Converts and inserts with the given option; the pics' bytes and the pages' PSNR and mean CIEDE2000 go to
# $work/MODE.txt.
measure() {
    local mode=$1 option=$2 name kind page
    "$cli" convert $option --target "$book" "$work/scans" >/dev/null 2>"$work/$mode.warnings"
    "$cli" insert --target "$book" --output "$work/$mode.djvu" "$work/scans" >/dev/null 2>&1
    : >"$work/$mode.txt"
    while read -r name kind; do
        page=${name#p}
        ddjvu -format=ppm -page=$((10#$page)) "$work/$mode.djvu" "$work/page.ppm"
        echo "$(bg44_bytes "$work/program/tmp/images/$page.sep.djvu") $("$difference" "$work/page.ppm" \
            "$corpus/$name.clean.ppm" "$corpus/$name.text.pbm")" >>"$work/$mode.txt"
    done <"$corpus/pages.txt"
}

measure plain --no-mask
measure masked ""

median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

printf '%-5s %-11s %10s %10s %6s %11s %11s %7s %8s %8s\n' page kind plain masked ratio "PSNR plain" "PSNR masked" gain \
    "DE plain" "DE masked"
paste -d' ' "$corpus/pages.txt" "$work/plain.txt" "$work/masked.txt" | while read -r name kind pb pp pd mb mp md; do
    printf '%-5s %-11s %10d %10d %6.3f %8.2f dB %8.2f dB %+7.2f %8.3f %8.3f\n' "$name" "$kind" "$pb" "$mb" \
        "$(echo "$mb / $pb" | bc -l)" "$pp" "$mp" "$(echo "$mp - $pp" | bc -l)" "$pd" "$md"
done | tee "$work/table.txt"
ratio=$(awk '{ print $5 }' "$work/table.txt" | median)
gain=$(awk '{ print $10 }' "$work/table.txt" | median)
printf 'median: bytes %.3f of plain, PSNR %+.2f dB (plain %.2f dB, masked %.2f dB), CIEDE2000 %.3f plain, %.3f masked\n' \
    "$ratio" "$gain" "$(awk '{ print $2 }' "$work/plain.txt" | median)" "$(awk '{ print $2 }' "$work/masked.txt" | median)" \
    "$(awk '{ print $3 }' "$work/plain.txt" | median)" "$(awk '{ print $3 }' "$work/masked.txt" | median)"
printf 'median over the pages with text (a mask): bytes %.3f of plain, PSNR %+.2f dB\n' \
    "$(awk '$2 != "photo" { print $5 }' "$work/table.txt" | median)" "$(awk '$2 != "photo" { print $10 }' "$work/table.txt" | median)"
awk '$2 == "photo" { printf "text-free %s: bytes %+.2f %%, PSNR %+.3f dB\n", $1, ($5 - 1) * 100, $10 }' "$work/table.txt"
awk '$12 > $11 { worse = worse " " $1 } END { print "pages whose masked pic has the larger colour difference:" (worse ? worse : " none") }' \
    "$work/table.txt"

declare -A command best
command[plain]="$cli convert --no-mask --target $book $work/scans"
command[masked]="$cli convert --target $book $work/scans"
best_of_rounds "$repeats" plain masked
all_cores_plain=${best[plain]}
printf 'convert, all cores: plain %.2f s, masked %.2f s (best of %d): the masks add %.1f %%\n' "${best[plain]}" \
    "${best[masked]}" "$repeats" "$(echo "(${best[masked]} / ${best[plain]} - 1) * 100" | bc -l)"
command[plain]="$cli convert --jobs 1 --no-mask --target $book $work/scans"
command[masked]="$cli convert --jobs 1 --target $book $work/scans"
unset 'best[plain]' 'best[masked]'
best_of_rounds "$repeats" plain masked
printf 'convert, one job:  plain %.2f s, masked %.2f s (best of %d): the masks add %.1f %%\n' "${best[plain]}" \
    "${best[masked]}" "$repeats" "$(echo "(${best[masked]} / ${best[plain]} - 1) * 100" | bc -l)"

orders=""
while read -r name kind; do
    orders="$orders $((10#${name#p})):3:$work/$name.pbm"
done <"$corpus/pages.txt"
command[render]="$work/program/djvupagemask $book $work/answers.txt$orders"
# As the convert runs them: two pages a process, as many processes as that makes, up to one a core.
pages=$(wc -l <"$corpus/pages.txt")
processes=$(( (pages + 1) / 2 < $(nproc) ? (pages + 1) / 2 : $(nproc) ))
command[parallel]="xargs -P $processes -n $(( (pages + processes - 1) / processes )) $work/program/djvupagemask $book /dev/null"
render_parallel() { echo "$orders" | tr ' ' '\n' | sed '/^$/d' | ${command[parallel]}; }
best_of_rounds "$repeats" render
start=$(date +%s.%N)
render_parallel
parallel=$(echo "$(date +%s.%N) - $start" | bc)
printf 'mask rendering alone: %.3f s in one process (%.1f %% of the one-job plain convert)\n' "${best[render]}" \
    "$(echo "${best[render]} / ${best[plain]} * 100" | bc -l)"
printf 'mask rendering alone: %.3f s in %d processes at once (%.1f %% of the all-cores plain convert; it runs while\n' \
    "$parallel" "$processes" "$(echo "$parallel / $all_cores_plain * 100" | bc -l)"
echo '                      the encoders read their scans, which await their masks only before c44)'
