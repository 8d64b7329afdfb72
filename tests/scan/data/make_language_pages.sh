#!/usr/bin/env bash
# Renders one page of prose per recognition language for the scan tests, with
# ImageMagick and Debian fonts: languages/<folder>.png from languages/<folder>.txt
# (the folder names of the default model folder). Latin and Cyrillic pages use
# Liberation Serif (fonts-liberation2), Chinese and Japanese WenQuanYi Micro Hei
# (fonts-wqy-microhei). The images are committed; run this only to change them.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
cd "$here/languages"
serif=/usr/share/fonts/truetype/liberation2/LiberationSerif-Regular.ttf
hei=/usr/share/fonts/truetype/wqy/wqy-microhei.ttc
for font in "$serif" "$hei"; do
  [[ -f $font ]] || { echo "missing $font" >&2; exit 1; }
done

# shellcheck source=../../../samples/render_text.sh
source "$here/../../../samples/render_text.sh"
render() { render_text "$1" "$2" 1150 46 "$3"; }  # text file, font, output file

for folder in en de fr es it pt ru; do render "$folder.txt" "$serif" "$folder.png"; done
for folder in zh ja; do render "$folder.txt" "$hei" "$folder.png"; done
