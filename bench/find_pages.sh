#!/usr/bin/env bash
# Scans that find their own pages: 30 scans against books of 100, 300 and 1000 A5 pages at 300 dpi made by
# bench/make-matching-book.sh (text pages of 8 to 27 lines, a plate without text every 11 pages, page 15 the
# twin of page 14), each scan turned, scaled, shifted, at half the resolution and with a colour cast. The 30 are
# the same pages in every book: the plates 9 and 20, the twins 14 and 15 and 26 text pages, named in another
# order than theirs. For each book, `quillory-cli match` on all cores: the seconds, the scans found on their own
# page, found on a wrong one (the goal: none), not found and ambiguous (the goal: the plates and the twins only),
# and the seconds over the 100-page book's, against the pages' ratio; the lowest confidence of a right page and
# the highest of a runner-up. Then 12 scans of text pages 101 to 113 of the 300-page book, which the 100-page
# book does not have, matched with it: each must be not found. Then the 100-page book on one core: the cost per
# scan and per scan and page.
# Usage: bench/find_pages.sh [BUILD_FOLDER] [CORPUS_FOLDER]
#   (default: build, a temporary folder; a corpus folder given is kept, and its books and scans are made once)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
build=$(cd "${1:-$here/../build}" && pwd)
cli="$build/Quillory/quillory-cli"
if [ -n "${2:-}" ]; then
    mkdir -p "$2"
    work=$(cd "$2" && pwd)
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi

# The pages scanned: every text page of 1 to 40 but those left for the plates and the twins, and the plates
# and the twins.
scanned=(1 2 3 4 5 6 7 8 10 11 12 13 16 17 18 19 21 22 23 24 25 26 27 28 29 30 9 20 14 15)

make_book() {
    local pages=$1 dir="$work/$1"
    [ -f "$dir/book.djvu" ] || "$here/make-matching-book.sh" book "$dir" "$pages" 300
    if [ ! -d "$dir/scans" ]; then
        mkdir -p "$dir/scans"
        local order=0
        # Named in a shuffled order: scan N shows page scanned[(N * 7) % 30].
        for order in $(seq 0 29); do
            local page=${scanned[$((order * 7 % 30))]}
            "$here/make-matching-book.sh" scan "$dir" "$page" $((page * 7 + 3)) \
                "$dir/scans/$(printf 'scan%04d' $((order + 1))).sep.jpg" &
        done
        wait
    fi
}

# The page that scan N (from 1) shows.
truth() { echo "${scanned[$((($1 - 1) * 7 % 30))]}"; }

# Runs match on the book with the scans of SCANS (default: the book's own); prints "SECONDS RIGHT WRONG NOTFOUND
# AMBIGUOUS REFUSED_TEXT_PAGES LOWEST_RIGHT HIGHEST_RUNNER_UP".
measure() {
    local dir="$work/$1" jobs=$2 scans=${3:-$work/$1/scans} start end
    start=$(date +%s.%N)
    "$cli" match --target "$dir/book.djvu" --jobs "$jobs" "$scans" >"$dir/match.txt" 2>"$dir/match.err" || true
    end=$(date +%s.%N)
    local right=0 wrong=0 notfound=0 ambiguous=0 refused=0
    while IFS=$'\t' read -r path page _; do
        local name n truth
        name=$(basename "$path")
        truth=0  # another book's scan: any page found is wrong
        if [ -z "${3:-}" ]; then
            n=$((10#${name:4:4}))
            truth=$(truth "$n")
        fi
        if [ "$page" = "-" ]; then
            if grep -q "$name: ambiguous" "$dir/match.err"; then ambiguous=$((ambiguous + 1)); else notfound=$((notfound + 1)); fi
            case $truth in 9|20|14|15) ;; *) refused=$((refused + 1)) ;; esac
        elif [ "$page" -eq "$truth" ]; then
            right=$((right + 1))
        else
            wrong=$((wrong + 1))
        fi
    done <"$dir/match.txt"
    echo "$(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.2f", b - a }') $right $wrong $notfound $ambiguous $refused" \
        "$(awk -F'\t' '$2 != "-" { if (low == "" || $3 < low) low = $3; if ($5 > high) high = $5 }
            END { printf "%s %s", low == "" ? "-" : low, high == "" ? "-" : high }' "$dir/match.txt")"
}

cores=$(nproc)
row() { printf '%-6s %-6s %8s %6s %6s %10s %10s %13s %12s %10s %s\n' "$@"; }
row pages jobs seconds right wrong "not found" ambiguous "text refused" "lowest right" "runner-up" "time ratio"
base=
for pages in 100 300 1000; do
    make_book "$pages"
    read -r seconds right wrong notfound ambiguous refused low high < <(measure "$pages" "$cores")
    [ -n "$base" ] || base=$seconds
    row "$pages" "$cores" "$seconds" "$right/26" "$wrong" "$notfound" "$ambiguous" "$refused" "$low" "$high" \
        "$(awk -v a="$seconds" -v b="$base" -v p="$pages" 'BEGIN { printf "%.2f (pages %.0f)", a / b, p / 100 }')"
done
foreign="$work/foreign"
if [ ! -d "$foreign" ]; then
    mkdir -p "$foreign"
    for page in 101 102 103 104 105 106 107 108 110 111 112 113; do
        "$here/make-matching-book.sh" scan "$work/300" "$page" $((page * 7 + 3)) "$foreign/f$page.sep.jpg" &
    done
    wait
fi
read -r seconds right wrong notfound ambiguous refused low high < <(measure 100 "$cores" "$foreign")
echo "12 scans of pages that the 100-page book does not have: $wrong found (the goal: 0)," \
    "$notfound not found, $ambiguous ambiguous, best confidence" \
    "$(awk -F'\t' '$3 > high { high = $3 } END { print high }' "$work/100/match.txt")"
read -r seconds right wrong notfound ambiguous refused low high < <(measure 100 1)
row 100 1 "$seconds" "$right/26" "$wrong" "$notfound" "$ambiguous" "$refused" "$low" "$high" -
awk -v s="$seconds" 'BEGIN { printf "one core, 100 pages: %.2f s a scan, %.2f ms a scan and page\n", s / 30, s / 30 / 100 * 1000 }'
