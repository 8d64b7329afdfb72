#!/usr/bin/env bash
# Renders the bundled sample images from the texts beside this script, with
# ImageMagick and a Debian font (fonts-liberation2). The images are committed; run
# this only to change them.
#
#   page.png                  the sample page the main job scans
#   paragraph.{png,jpg,bmp,gif,tif}
#                             one known paragraph in every raster input format
#   paragraph-upside-down.png the same paragraph turned by 180 degrees
#   paragraph-turned-right.png the same paragraph turned by 90 degrees clockwise
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here"
font=/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf
[[ -f $font ]] || { echo "missing $font (package fonts-liberation2)" >&2; exit 1; }

render() {  # text file, output file
  # One -annotate per line on a canvas sized from the line count: the label coder
  # refuses long texts under Debian's default resource policy. Plain black text on
  # white with a margin; -strip keeps reruns byte-identical.
  local margin=40 step=42 width=1100 lines=() args=() y
  mapfile -t lines <"$1"
  y=$((margin + 30))
  for line in "${lines[@]}"; do
    [[ -n $line ]] && args+=(-annotate "+$margin+$y" "$line")
    y=$((y + step))
  done
  convert -size "${width}x$((y - step + margin))" xc:white -fill black -font "$font" \
    -pointsize 30 "${args[@]}" -colorspace Gray -depth 8 -strip "$2"
}

render page.txt page.png
render paragraph.txt paragraph.png
convert paragraph.png -quality 90 -strip paragraph.jpg
convert paragraph.png -strip BMP3:paragraph.bmp
convert paragraph.png -strip paragraph.gif
convert paragraph.png -strip -compress lzw paragraph.tif
convert paragraph.png -rotate 180 -strip paragraph-upside-down.png
convert paragraph.png -rotate 90 -strip paragraph-turned-right.png
