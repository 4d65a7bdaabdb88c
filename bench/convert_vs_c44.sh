#!/usr/bin/env bash
# Wall time of `quillory-cli convert` on 40 images against bare c44 on the same images already decoded to PPM,
# with the same encoder options, and the ratio of the two. Not run by the tests.
# Usage: bench/convert_vs_c44.sh [PROGRAM_FOLDER]   (default: build/Quillory)
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# shellcheck source=program-folder.sh
source "$here/program-folder.sh"
built=$(cd "${1:-$here/../build/Quillory}" && pwd)
count=40
size=1600x1200
quality=20   # --quality 20 is c44's -slice 70+16+4
dpi=300

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

copy_program_folder "$built" "$work/program"

mkdir -p "$work/scans" "$work/ppm" "$work/c44"
for i in $(seq 1 "$count"); do
    convert -size "$size" -seed "$i" plasma:fractal -quality 90 "$work/scans/p$i.sep.jpg"
    convert "$work/scans/p$i.sep.jpg" -depth 8 "$work/ppm/p$i.ppm"
done

seconds() { date +%s.%N; }

start=$(seconds)
"$work/program/quillory-cli" convert --quality "$quality" --dpi "$dpi" "$work/scans" >/dev/null 2>&1
quillory=$(echo "$(seconds) - $start" | bc)

start=$(seconds)
for i in $(seq 1 "$count"); do
    c44 -slice 70+16+4 -dpi "$dpi" "$work/ppm/p$i.ppm" "$work/c44/p$i.djvu"
done
bare=$(echo "$(seconds) - $start" | bc)

pics=$(find "$work/program/tmp/images" -name '*.djvu' | wc -l)
echo "images:         $count ($size JPEG; c44 gets them as PPM)"
echo "pics written:   $pics"
printf 'quillory-cli:   %.2f s\n' "$quillory"
printf 'bare c44:       %.2f s\n' "$bare"
printf 'ratio:          %.2f\n' "$(echo "$quillory / $bare" | bc -l)"
