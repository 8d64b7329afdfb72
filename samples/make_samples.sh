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

# shellcheck source=render_text.sh
source "$here/render_text.sh"
render() { render_text "$1" "$font" 1100 42 "$2"; }  # text file, output file

render page.txt page.png
render paragraph.txt paragraph.png
convert paragraph.png -quality 90 -strip paragraph.jpg
convert paragraph.png -strip BMP3:paragraph.bmp
convert paragraph.png -strip paragraph.gif
convert paragraph.png -strip -compress lzw paragraph.tif
convert paragraph.png -rotate 180 -strip paragraph-upside-down.png
convert paragraph.png -rotate 90 -strip paragraph-turned-right.png
