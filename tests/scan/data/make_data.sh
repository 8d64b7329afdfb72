#!/usr/bin/env bash
# Test data of the scan tests, made from the bundled samples with ImageMagick:
#   paragraph-uncompressed.bmp  the sample paragraph as a 16-colour BMP without
#                               compression, beside the bundled RLE8 sample
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
samples=$here/../../../samples
convert "$samples/paragraph.png" -colorspace Gray -colors 16 -compress none "BMP3:$here/paragraph-uncompressed.bmp"
