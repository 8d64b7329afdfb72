#!/usr/bin/env bash
# Renders the benchmark's A4 page: body text at 300 dpi (2480 x 3508 pixels, 10-point
# Liberation Serif), the sample page's text three times over, with ImageMagick. The
# image is committed; run this only to change it.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
font=/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf
[[ -f $font ]] || { echo "missing $font (package fonts-liberation2)" >&2; exit 1; }
mapfile -t lines < <(cat "$here/../../samples/page.txt" "$here/../../samples/page.txt" "$here/../../samples/page.txt")
args=() y=300
for line in "${lines[@]}"; do
  [[ -n $line ]] && args+=(-annotate "+240+$y" "$line")
  y=$((y + 58))
done
convert -size 2480x3508 xc:white -fill black -font "$font" -pointsize 42 "${args[@]}" \
  -units PixelsPerInch -density 300 -colorspace Gray -depth 8 -strip "$here/a4-page.png"
