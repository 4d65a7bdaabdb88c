#!/usr/bin/env bash
# Wall time of `quillory-cli insert` pasting a pic into every page of a generated 300-page book, against a
# plain script making the same DjVuLibre tool calls one after the other on the same files, and the ratio of
# the two (quillory-cli also checks every rebuilt page with DjVuLibre's library, in djvupagecheck processes:
# what those checks take is printed too, and build/bin/page_check_bench times one check); then the speed-up of
# quillory-cli at 1, 2, 4, 8 and all cores, whether every J writes the same output, and what making the
# thumbnails afresh adds for a target that has them. Then two more cases: 5 pics into a book of 2000 pages with
# thumbnails against the same book without them (goal: 1.5 times or less), and a pic into each of the 71 pages
# of DjVuLibre's djvu3spec.djvu against the plain script of its tool calls (goal: 0.25 or less on 8 or more
# cores). Each case also times build/bin/one_pass_write, the one-pass pieces without the insertion's wiring (the
# book's layout read, the pages rebuilt in memory one after the other, the book written with the other components
# copied as bytes, the rebuilt pages checked in it with djvupagecheck, and for a book with thumbnails their icons
# made from it and the book written again), against the same plain script. Every time is the best of a few rounds, all in
# this one run. Not run by the tests.
# Usage: bench/insert_vs_script.sh [PROGRAM_FOLDER [PAGES]]   (default: build/Quillory, 300)
#        QUILLORY_BENCH_REPEATS=N (default 2), QUILLORY_BENCH_BIG_PAGES=N (default 2000)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=program-folder.sh
source "$here/program-folder.sh"
built=$(cd "${1:-$here/../build/Quillory}" && pwd)
pages=${2:-300}
repeats=${QUILLORY_BENCH_REPEATS:-2}
cores=$(nproc)

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy_program_folder "$built" "$work/program"
cat >"$work/program/settings.ini" <<'INI'
[General]
CheckOpenInserted=0
CheckOpenConverted=0
CheckOutputDesktop=0
INI

# The book: text pages of 1275 x 1650 at 150 dpi that include the shared annotations; a subscan per page.
mkdir -p "$work/pages" "$work/scans"
convert -size 1275x1650 xc:white -fill black -draw 'rectangle 120,180 1100,215' -draw 'rectangle 120,260 900,295' \
    -monochrome "$work/page.pbm"
cjb2 -dpi 150 "$work/page.pbm" "$work/page.djvu"
convert -size 425x550 'gradient:#c03020-#f0e040' -quality 90 "$work/scan.jpg"
for i in $(seq -f '%04g' 1 "$pages"); do
    cp "$work/page.djvu" "$work/pages/p$i.djvu"
    cp "$work/scan.jpg" "$work/scans/p$i.sep.jpg"
done
djvm -c "$work/book.djvu" "$work/pages"/p*.djvu
echo '(background #ffffff)' >"$work/shared.ant"
djvused -s "$work/book.djvu" -e "create-shared-ant; set-ant $work/shared.ant"
"$work/program/quillory-cli" convert "$work/scans" >/dev/null 2>&1

seconds() { date +%s.%N; }

one_pass="$here/../build/bin/one_pass_write"
mkdir -p "$work/one-pass"
copy_program_folder "$built" "$work/one-pass-program"  # its icons are made in a work folder not quillory-cli's
one_pass_write() {  # BOOK OUTPUT PAGE...: each page's pic is tmp/images/pNNNN.sep.djvu
    local book=$1 output=$2 page number
    shift 2
    local pics=()
    for page in "$@"; do
        printf -v number '%04d' "$page"  # not $(...): a fork a page would be most of the time measured
        pics+=("$page=$work/program/tmp/images/p$number.sep.djvu")
    done
    "$one_pass" "$work/one-pass-program/" "$work/one-pass/" "$book" "$output" "${pics[@]}"
}

quillory_insert() {  # JOBS (empty: the default, all cores)
    "$work/program/quillory-cli" insert ${1:+--jobs "$1"} --target "$work/book.djvu" \
        --output "$work/quillory${1:+-$1}.djvu" "$work/scans"
}
# The same tool calls, with what the program reads from the dump written in by hand.
split="$work/split"
tools="$work/program"
plain_script() {
    rm -rf "$split"
    mkdir -p "$split"
    "$tools/djvudumpm" "$work/book.djvu" "$split/dump.txt"
    "$tools/djvmcvt" -i "$work/book.djvu" "$split" "$split/index.djvu"
    for i in $(seq -f '%04g' 1 "$pages"); do
        pic="$tools/tmp/images/p$i.sep.djvu"
        "$tools/djvuextract" "$pic" BG44="$split/BG44.cnk"
        "$tools/djvuextract" "$split/p$i.djvu" Sjbz="$split/Sjbz.cnk"
        (cd "$split" && "$tools/djvumake" "$split/p$i.djvu" INFO=,,150 INCL=shared_anno.iff 'FGbz=#black' \
            Sjbz="$split/Sjbz.cnk" BG44="$split/BG44.cnk")
    done
    "$tools/djvmcvt" -b "$split/index.djvu" "$work/script.djvu"
}

# page_calls BOOK: the tool calls of a pic pasted into every page of BOOK, one after the other, as quillory-cli
# makes them from the dump (the pic of page N is tmp/images/pNNNN.sep.djvu): the pic's BG44, the page's other
# chunks, djvumake with the page's resolution, its includes, a black FGbz for a mask without colours.
page_calls() {
    "$tools/djvudumpm" "$1" "$work/calls-dump.txt"
    awk -v T="$tools" -v S="$split" -v P="$tools/tmp/images" '
        function q(s) { return "\"" s "\"" }
        function flush(   i, extract, make) {
            if (name == "") return
            print q(T "/djvuextract") " " q(P "/p" sprintf("%04d", page) ".sep.djvu") " BG44=" q(S "/BG44.cnk")
            extract = q(T "/djvuextract") " " q(S "/" name)
            make = "(cd " q(S) " && " q(T "/djvumake") " " q(S "/" name) " INFO=,," dpi includes
            if (!colour && mask) make = make " FGbz=#black"
            for (i = 1; i <= n; i++) {
                extract = extract " " ids[i] "=" q(S "/" ids[i] ".cnk")
                make = make " " ids[i] "=" q(S "/" ids[i] ".cnk")
            }
            print extract
            print make " BG44=" q(S "/BG44.cnk") ")"
            name = ""
        }
        /^ *FORM:/ { flush() }
        /^ *FORM:DJVU/ {
            page++; name = $0; sub(/^[^{]*\{/, "", name); sub(/\}[^}]*$/, "", name)
            n = 0; includes = ""; colour = 0; mask = 0; next
        }
        name != "" && $1 == "INFO" { dpi = $0; sub(/ dpi.*/, "", dpi); sub(/.*, /, "", dpi); next }
        name != "" && $1 == "INCL" { i = $0; sub(/.*\{/, "", i); sub(/\}.*/, "", i); includes = includes " INCL=" i; next }
        name != "" && $1 !~ /^(BG44|BGjp|BG2k)$/ {
            ids[++n] = $1; if ($1 ~ /^FG/) colour = 1; if ($1 == "Sjbz") mask = 1
        }
        END { flush() }' "$work/calls-dump.txt"
}

# plain_calls BOOK CALLS OUTPUT: the dump, the split, the calls of the file CALLS, the join.
plain_calls() {
    rm -rf "$split"
    mkdir -p "$split"
    "$tools/djvudumpm" "$1" "$split/dump.txt"
    "$tools/djvmcvt" -i "$1" "$split" "$split/index.djvu"
    bash "$2"
    "$tools/djvmcvt" -b "$split/index.djvu" "$3"
}

# The runs, by name: the command of each (best_of_rounds takes turns and keeps each one's best time).
every_page() { one_pass_write "$work/book.djvu" "$work/one-pass.djvu" $(seq 1 "$pages"); }
names=(quillory script one_pass j1 j2 j4 j8 "j$cores")
declare -A command=([quillory]="quillory_insert" [script]="plain_script" [one_pass]="every_page" [j1]="quillory_insert 1"
    [j2]="quillory_insert 2" [j4]="quillory_insert 4" [j8]="quillory_insert 8" ["j$cores"]="quillory_insert $cores")
declare -A best
best_of_rounds "$repeats" "${names[@]}"
quillory=${best[quillory]}
script=${best[script]}

# What a target with thumbnails adds: djvused making the thumbnails of the joined book afresh.
cp "$work/script.djvu" "$work/thumbnailed.djvu"
start=$(seconds)
"$tools/djvused" -e 'remove-thumbnails; set-thumbnails 64' -s "$work/thumbnailed.djvu" 2>/dev/null
thumbnails=$(echo "$(seconds) - $start" | bc)

# What the page checks take: djvupagecheck on the rebuilt pages in one process, and in a part per core at once
# as the insertion runs them.
check_pages() {  # PARTS
    find "$split" -name 'p*.djvu' | sort | xargs -n $(((pages + $1 - 1) / $1)) -P "$1" "$tools/djvupagecheck"
}
start=$(seconds)
check_pages 1
checks_one=$(echo "$(seconds) - $start" | bc)
start=$(seconds)
check_pages "$cores"
checks_all=$(echo "$(seconds) - $start" | bc)

ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }
same_as() { if cmp -s "$1" "$2"; then echo "byte-equal"; else echo "DIFFERENT"; fi; }

echo "pages:                  $pages (a pic pasted into each); $cores cores; best of $repeats rounds"
echo "outputs:                $(stat -c %s "$work/quillory.djvu") and $(stat -c %s "$work/script.djvu") bytes," \
    "$(same_as "$work/quillory.djvu" "$work/script.djvu")"
printf 'quillory-cli insert:    %6.2f s   (default: all cores)\n' "$quillory"
printf 'plain script:           %6.2f s   ratio %s   (goal: 0.25 or less on 8 or more cores)\n' "$script" \
    "$(ratio "$quillory" "$script")"
printf 'one-pass pieces:        %6.2f s   ratio %s to the plain script (goal of the one-pass insertion: 0.04)\n' \
    "${best[one_pass]}" "$(ratio "${best[one_pass]}" "$script")"
echo "speed-up of quillory-cli insert --jobs J over --jobs 1, and its output against --jobs 1's:"
for jobs in 1 2 4 8 "$cores"; do
    printf '  J = %-3s %6.2f s   %sx   %s\n' "$jobs" "${best[j$jobs]}" "$(ratio "${best[j1]}" "${best[j$jobs]}")" \
        "$(same_as "$work/quillory-$jobs.djvu" "$work/quillory-1.djvu")"
done
printf 'page checks:            %6.2f s in one process, %.2f s in %s at once (within the runs above)\n' \
    "$checks_one" "$checks_all" "$cores"
printf 'thumbnails:             %6.2f s more for a target that has them (%.2f of the plain script)\n' "$thumbnails" \
    "$(echo "$thumbnails / $script" | bc -l)"

# 5 pics into a book of 2000 text pages, with thumbnails and without.
big_pages=${QUILLORY_BENCH_BIG_PAGES:-2000}
rm -rf "$work/pages" "$work/scans"
mkdir -p "$work/pages" "$work/scans"
for i in $(seq -f '%04g' 1 "$big_pages"); do
    cp "$work/page.djvu" "$work/pages/p$i.djvu"
done
djvm -c "$work/big.djvu" "$work/pages"/p*.djvu
cp "$work/big.djvu" "$work/big-thumbnails.djvu"
djvused -e 'set-thumbnails 64' -s "$work/big-thumbnails.djvu" 2>/dev/null
for n in 1 $((big_pages / 4)) $((big_pages / 2)) $((big_pages * 3 / 4)) "$big_pages"; do
    cp "$work/scan.jpg" "$work/scans/p$(printf '%04d' "$n").sep.jpg"
done
"$work/program/quillory-cli" convert "$work/scans" >/dev/null 2>&1
big_insert() {  # TARGET
    "$work/program/quillory-cli" insert --target "$work/$1.djvu" --output "$work/$1-out.djvu" "$work/scans"
}
big_numbers="1 $((big_pages / 4)) $((big_pages / 2)) $((big_pages * 3 / 4)) $big_pages"
big_one_pass() { one_pass_write "$work/$1.djvu" "$work/$1-one-pass.djvu" $big_numbers; }
names=(plain thumbnailed one_plain one_thumbnailed)
unset best
declare -A best
command=([plain]="big_insert big" [thumbnailed]="big_insert big-thumbnails" [one_plain]="big_one_pass big"
    [one_thumbnailed]="big_one_pass big-thumbnails")
best_of_rounds "$repeats" "${names[@]}"
printf 'thumbnailed book:       %6.2f s   5 pics into %s pages; %.2f s without thumbnails, ratio %s (goal: 1.5 or less)\n' \
    "${best[thumbnailed]}" "$big_pages" "${best[plain]}" "$(ratio "${best[thumbnailed]}" "${best[plain]}")"
printf 'one-pass pieces:        %6.2f s   the same with thumbnails (their icons made again for the changed pages), %.2f s without (goal of the one-pass insertion: 0.5 s)\n' \
    "${best[one_thumbnailed]}" "${best[one_plain]}"

# A pic into each of the 71 pages of djvu3spec.djvu (2550 x 3300 at 300 dpi, three of them landscape; each pic the
# page reduced by 3).
sample=/usr/share/doc/libdjvulibre-dev/djvu3spec.djvu
if [ -f "$sample" ]; then
    sample_pages=$(djvused -e n "$sample")
    rm -rf "$work/scans"
    mkdir -p "$work/scans"
    sizes=$(djvused -e "$(for i in $(seq 1 "$sample_pages"); do printf 'select %s; size; ' "$i"; done)" "$sample")
    i=0
    while read -r width height; do
        i=$((i + 1))
        geometry=$(((${width#width=} + 2) / 3))x$(((${height#height=} + 2) / 3))
        [ -f "$work/sample-$geometry.jpg" ] ||
            convert -size "$geometry" 'gradient:#2040c0-#40e0a0' -quality 90 "$work/sample-$geometry.jpg"
        cp "$work/sample-$geometry.jpg" "$work/scans/p$(printf '%04d' "$i").sep.jpg"
    done <<<"$sizes"
    "$work/program/quillory-cli" convert "$work/scans" >/dev/null 2>&1
    page_calls "$sample" >"$work/sample-calls.sh"
    sample_insert() { "$work/program/quillory-cli" insert --target "$sample" --output "$work/sample-quillory.djvu" "$work/scans"; }
    sample_one_pass() { one_pass_write "$sample" "$work/sample-one-pass.djvu" $(seq 1 "$sample_pages"); }
    names=(quillory script one_pass)
    unset best
    declare -A best
    command=([quillory]="sample_insert" [script]="plain_calls $sample $work/sample-calls.sh $work/sample-script.djvu"
        [one_pass]="sample_one_pass")
    best_of_rounds "$repeats" "${names[@]}"
    printf 'djvu3spec.djvu:         %6.2f s   a pic into each of its %s pages; plain script %.2f s, ratio %s' \
        "${best[quillory]}" "$sample_pages" "${best[script]}" "$(ratio "${best[quillory]}" "${best[script]}")"
    echo " (goal: 0.25 or less on 8 or more cores); outputs $(same_as "$work/sample-quillory.djvu" "$work/sample-script.djvu")" \
        "(quillory-cli gives each page back the INFO flags byte of the original, 0 in this book; djvumake writes 1)"
    printf 'one-pass pieces:        %6.2f s   ratio %s to the plain script (goal of the one-pass insertion: 0.06)\n' \
        "${best[one_pass]}" "$(ratio "${best[one_pass]}" "${best[script]}")"
    peak=$( { /usr/bin/time -f %M "$one_pass" "$work/one-pass-program/" "$work/one-pass/" "$sample" \
        "$work/sample-one-pass.djvu" $(for i in $(seq 1 "$sample_pages"); do
            printf '%s=%s ' "$i" "$work/program/tmp/images/p$(printf '%04d' "$i").sep.djvu"; done) >/dev/null; } 2>&1)
    echo "one-pass peak memory:   $peak kB on djvu3spec (one rebuilt page held at a time)"
else
    echo "djvu3spec.djvu:         not installed ($sample)"
fi
