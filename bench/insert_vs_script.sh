#!/usr/bin/env bash
# Wall time of `quillory-cli insert` pasting a pic into every page of a generated 300-page book, against a
# plain script making the same DjVuLibre tool calls on the same files, and the ratio of the two (quillory-cli
# also checks every rebuilt page with DjVuLibre's library: build/bin/page_check_bench times one check); then
# what making the thumbnails afresh adds for a target that has them. Not run by the tests.
# Usage: bench/insert_vs_script.sh [PROGRAM_FOLDER [PAGES]]   (default: build/Quillory, 300)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=program-folder.sh
source "$here/program-folder.sh"
built=$(cd "${1:-$here/../build/Quillory}" && pwd)
pages=${2:-300}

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

start=$(seconds)
"$work/program/quillory-cli" insert --target "$work/book.djvu" --output "$work/quillory.djvu" "$work/scans" \
    >/dev/null 2>&1
quillory=$(echo "$(seconds) - $start" | bc)

# The same tool calls, with what the program reads from the dump written in by hand.
split="$work/split"
tools="$work/program"
start=$(seconds)
{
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
} 2>/dev/null
script=$(echo "$(seconds) - $start" | bc)

# What a target with thumbnails adds: djvused making the thumbnails of the joined book afresh.
cp "$work/script.djvu" "$work/thumbnailed.djvu"
start=$(seconds)
"$tools/djvused" -e 'remove-thumbnails; set-thumbnails 64' -s "$work/thumbnailed.djvu" 2>/dev/null
thumbnails=$(echo "$(seconds) - $start" | bc)

echo "pages:          $pages (a pic pasted into each)"
if cmp -s "$work/quillory.djvu" "$work/script.djvu"; then same="byte-equal"; else same="different"; fi
echo "outputs:        $(stat -c %s "$work/quillory.djvu") and $(stat -c %s "$work/script.djvu") bytes, $same"
printf 'quillory-cli:   %.2f s\n' "$quillory"
printf 'plain script:   %.2f s\n' "$script"
printf 'ratio:          %.2f\n' "$(echo "$quillory / $script" | bc -l)"
printf 'thumbnails:     %.2f s more for a target that has them (%.2f of the plain script)\n' "$thumbnails" \
    "$(echo "$thumbnails / $script" | bc -l)"
