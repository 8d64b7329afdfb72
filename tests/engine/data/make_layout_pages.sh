#!/usr/bin/env bash
# Renders the pages the engine's layout tests read, with ImageMagick and Debian fonts,
# each from the text beside it (layout/<name>.txt -> layout/<name>.png):
#   channel      21 lines of DejaVu Sans Mono (fonts-dejavu-core); lines 9 to 13 have
#                two spaces at columns 35 and 36, a narrow white channel down five lines
#                that a strip of a few lines takes for a column gap and the whole page
#                does not;
#   table        a heading, a table of figures in DejaVu Sans Mono and two lines of text;
#   two-columns  a title over two columns of Liberation Serif (fonts-liberation2), the
#                left column's lines, then after a blank line the right column's.
# The images are committed; run this only to change them.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here/layout"
mono=/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf
serif=/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf
for font in "$mono" "$serif"; do
  [[ -f $font ]] || { echo "missing $font" >&2; exit 1; }
done

# shellcheck source=../../../samples/render_text.sh
source "$here/../../../samples/render_text.sh"
render_text channel.txt "$mono" 1400 46 channel.png
render_text table.txt "$mono" 1400 46 table.png

# The title at the top left, the columns side by side below it, lines 46 pixels apart.
args=(-annotate +80+100 "$(head -n 1 two-columns.txt)")
column=0 y=190 bottom=190
while IFS= read -r line; do
  if [[ -z $line ]]; then
    column=1 y=190
    continue
  fi
  args+=(-annotate "+$((80 + column * 930))+$y" "$line")
  y=$((y + 46))
  ((y > bottom)) && bottom=$y
done < <(tail -n +2 two-columns.txt)
convert -size 1900x$((bottom + 60)) xc:white -fill black -font "$serif" -pointsize 30 "${args[@]}" \
  -colorspace Gray -depth 8 -strip two-columns.png
