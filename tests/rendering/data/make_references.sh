#!/bin/sh
# Reference renderings for the drawing-surface tests, made once with ImageMagick (an
# independent rasteriser) and committed. Coordinates are shifted by half a pixel:
# ImageMagick puts integer coordinates on pixel centres, the surface on pixel corners.
set -eu
cd "$(dirname "$0")"

# The 400 x 300 scene of drawing_surface_test.cpp: a clipped blue band, a red square
# stroked black, a dashed line, a green image; the placeholder cell stays white here.
convert -size 400x300 xc:white \
  -fill '#2050C0' -stroke none -draw 'rectangle 19.5,19.5 379.5,99.5' \
  -fill '#E02020' -stroke black -strokewidth 6 -draw 'rectangle 99.5,119.5 199.5,219.5' \
  -fill none -stroke '#006000' -strokewidth 4 -draw 'stroke-dasharray 12 4 line 39.5,249.5 359.5,249.5' \
  -fill '#00C000' -stroke none -draw 'rectangle 249.5,119.5 289.5,139.5' \
  -depth 8 PNG24:scene_reference.png

# Ink boxes of "Hg" in DejaVu Sans (regular and bold) at 40 pixels, as FreeType draws
# them: left top width height relative to the pen origin at (50, 100).
for face in DejaVuSans DejaVuSans-Bold; do
  file=$(fc-match -f '%{file}' "$(echo "$face" | sed 's/-Bold/:bold/; s/DejaVuSans/DejaVu Sans/')")
  convert -size 300x200 xc:white -font "$file" -pointsize 40 -density 72 -fill black \
    -draw "text 50,100 'Hg'" -trim -format "%X %Y %w %h\n" info: \
    | sed 's/+//g' > "ink_$face.txt"
done
