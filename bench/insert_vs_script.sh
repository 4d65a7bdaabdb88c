#!/usr/bin/env bash
# Wall time of `quillory-cli insert` pasting a pic into every page of a generated 300-page book, against a
# plain script making the same DjVuLibre tool calls one after the other on the same files, and the ratio of
# the two (quillory-cli also checks every rebuilt page with DjVuLibre's library, in djvupagecheck processes:
# what those checks take is printed too, and build/bin/page_check_bench times one check); then the speed-up of
# quillory-cli at 1, 2, 4, 8 and all cores, whether every J writes the same output, and what making the
# thumbnails afresh adds for a target that has them. Every time is the best
# of a few rounds, all in this one run. Not run by the tests.
# Usage: bench/insert_vs_script.sh [PROGRAM_FOLDER [PAGES]]   (default: build/Quillory, 300)
#        QUILLORY_BENCH_REPEATS=N (default 2)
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

# The runs, by name: the command of each (best_of_rounds takes turns and keeps each one's best time).
names=(quillory script j1 j2 j4 j8 "j$cores")
declare -A command=([quillory]="quillory_insert" [script]="plain_script" [j1]="quillory_insert 1"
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
echo "speed-up of quillory-cli insert --jobs J over --jobs 1, and its output against --jobs 1's:"
for jobs in 1 2 4 8 "$cores"; do
    printf '  J = %-3s %6.2f s   %sx   %s\n' "$jobs" "${best[j$jobs]}" "$(ratio "${best[j1]}" "${best[j$jobs]}")" \
        "$(same_as "$work/quillory-$jobs.djvu" "$work/quillory-1.djvu")"
done
printf 'page checks:            %6.2f s in one process, %.2f s in %s at once (within the runs above)\n' \
    "$checks_one" "$checks_all" "$cores"
printf 'thumbnails:             %6.2f s more for a target that has them (%.2f of the plain script)\n' "$thumbnails" \
    "$(echo "$thumbnails / $script" | bc -l)"
