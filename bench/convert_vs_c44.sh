#!/usr/bin/env bash
# Wall time of `quillory-cli convert` on JPEG subscans against what a user scripts with bare c44 on the same
# JPEGs and the same encoder options: a plain loop, and the loop run with `xargs -P <cores>`; quillory-cli on one
# core against the plain loop; then the speed-up of quillory-cli at 1, 2, 4, 8 and all cores. Every figure is the best of a few rounds, all in this one run.
# Not run by the tests.
# Usage: bench/convert_vs_c44.sh [PROGRAM_FOLDER]   (default: build/Quillory)
#        QUILLORY_BENCH_IMAGES=N (default 40), QUILLORY_BENCH_SIZE=WxH (default 1600x1200),
#        QUILLORY_BENCH_REPEATS=N (default 3)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=program-folder.sh
source "$here/program-folder.sh"
built=$(cd "${1:-$here/../build/Quillory}" && pwd)
count=${QUILLORY_BENCH_IMAGES:-40}
size=${QUILLORY_BENCH_SIZE:-1600x1200}
repeats=${QUILLORY_BENCH_REPEATS:-3}
cores=$(nproc)
slice=70+16+4   # what --quality 20 gives
dpi=300

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy_program_folder "$built" "$work/program"
mkdir -p "$work/scans" "$work/c44"
for i in $(seq 1 "$count"); do
    convert -size "$size" -seed "$i" plasma:fractal -quality 90 "$work/scans/p$i.sep.jpg"
done


quillory_convert() {  # JOBS (empty: the default, all cores)
    "$work/program/quillory-cli" convert ${1:+--jobs "$1"} --quality 20 --dpi "$dpi" "$work/scans"
}
c44_loop() {
    for image in "$work"/scans/*.jpg; do
        c44 -slice "$slice" -dpi "$dpi" "$image" "$work/c44/$(basename "$image" .jpg).djvu"
    done
}
c44_xargs() {
    find "$work/scans" -name '*.jpg' -print0 \
        | OUT="$work/c44" SLICE="$slice" DPI="$dpi" xargs -0 -P "$cores" -n 1 \
            sh -c 'c44 -slice "$SLICE" -dpi "$DPI" "$1" "$OUT/$(basename "$1" .jpg).djvu"' _
}

# The runs, by name: the command of each (best_of_rounds takes turns and keeps each one's best time).
names=(quillory loop xargs j1 j2 j4 j8 "j$cores")
declare -A command=([quillory]="quillory_convert" [loop]="c44_loop" [xargs]="c44_xargs" [j1]="quillory_convert 1"
    [j2]="quillory_convert 2" [j4]="quillory_convert 4" [j8]="quillory_convert 8" ["j$cores"]="quillory_convert $cores")
declare -A best
best_of_rounds "$repeats" "${names[@]}"
pics=$(find "$work/program/tmp/images" -name '*.djvu' | wc -l)

ratio() { printf '%.2f' "$(echo "$1 / $2" | bc -l)"; }

echo "images:                 $count ($size JPEG), pics written: $pics; $cores cores; best of $repeats rounds"
printf 'quillory-cli convert:   %6.2f s   (default: all cores)\n' "${best[quillory]}"
printf 'c44 loop:               %6.2f s   ratio %s\n' "${best[loop]}" "$(ratio "${best[quillory]}" "${best[loop]}")"
printf 'c44 loop, xargs -P %-3s  %6.2f s   ratio %s   (goal: 0.85 or less)\n' "$cores:" "${best[xargs]}" \
    "$(ratio "${best[quillory]}" "${best[xargs]}")"
printf 'quillory-cli --jobs 1:  %6.2f s   ratio %s to the c44 loop   (a pic against c44 alone)\n' "${best[j1]}" \
    "$(ratio "${best[j1]}" "${best[loop]}")"
echo "speed-up of quillory-cli convert --jobs J over --jobs 1:"
for jobs in 1 2 4 8 "$cores"; do
    printf '  J = %-3s %6.2f s   %sx\n' "$jobs" "${best[j$jobs]}" "$(ratio "${best[j1]}" "${best[j$jobs]}")"
done
