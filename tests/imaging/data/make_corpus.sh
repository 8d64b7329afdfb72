#!/usr/bin/env bash
# Makes the small image corpus of the imaging tests with Debian's imagemagick and
# libtiff-tools. Every file shows the same 48 x 32 test picture (colour bands and a
# diagonal), so tests can compare decodes against one another and against `convert`.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
out=corpus
rm -rf "$out"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

convert -size 48x32 xc:white \
  -fill '#d02020' -draw 'rectangle 0,0 15,31' \
  -fill '#20a040' -draw 'rectangle 16,0 31,31' \
  -fill '#2040c0' -draw 'rectangle 32,0 47,31' \
  -stroke black -draw 'line 0,0 47,31' -strip "$tmp/base.png"
strip="-strip -define png:exclude-chunks=date,time"

# PNG
convert "$tmp/base.png" $strip png24:"$tmp/rgb.png"
convert "$tmp/rgb.png" -units PixelsPerInch -density 150 png24:"$out/rgb.png"
convert "$tmp/base.png" $strip -colorspace Gray png8:"$out/grey.png"
convert "$tmp/base.png" $strip -colors 16 png8:"$out/palette.png"
convert "$tmp/base.png" $strip -depth 16 png48:"$out/rgb16.png"
convert "$tmp/base.png" $strip -alpha set -channel A -evaluate set 50% +channel png32:"$out/alpha.png"
convert "$tmp/base.png" $strip -interlace PNG png24:"$out/interlaced.png"

# A real photograph (ImageMagick's built-in 70 x 46 rose), for colour adjustments.
convert rose: $strip png24:"$out/photo.png"

# JPEG
convert "$tmp/base.png" -strip -quality 95 -density 72 -units PixelsPerInch "$out/baseline.jpg"
convert "$tmp/base.png" -strip -quality 95 -interlace JPEG "$out/progressive.jpg"
convert "$tmp/base.png" -strip -quality 95 -colorspace Gray "$out/grey.jpg"
convert "$tmp/base.png" -strip -quality 95 -colorspace CMYK "$out/cmyk.jpg"
convert "$tmp/base.png" -quality 95 -orient RightTop "$out/exif-orientation.jpg"

# GIF
convert "$tmp/base.png" -transparent white "$out/transparent.gif"

# BMP of every depth
convert "$tmp/base.png" -monochrome -type Palette BMP3:"$out/bmp1.bmp"
convert "$tmp/base.png" -colors 16 -type Palette BMP3:"$out/bmp4.bmp"
convert "$tmp/base.png" -colors 200 -type Palette -compress none BMP3:"$out/bmp8.bmp"
convert "$tmp/base.png" -colors 200 -type Palette -compress RLE BMP3:"$out/bmp8-rle.bmp"
convert "$tmp/base.png" -type TrueColor BMP3:"$out/bmp24.bmp"
convert "$tmp/base.png" -alpha on -type TrueColorAlpha -define bmp:format=bmp4 BMP:"$out/bmp32.bmp"
# A bare DIB: the 24-bit BMP without its 14-byte file header.
tail -c +15 "$out/bmp24.bmp" > "$out/bare.dib"

# TIFF with each codec libtiff carries, tiled, 16-bit, palette, CMYK, multi-page, orientation
convert "$tmp/base.png" -depth 8 -density 300 -units PixelsPerInch "$tmp/base.tif"
for codec in lzw zip packbits jpeg none; do
  tiffcp -c "$codec" "$tmp/base.tif" "$out/tiff-$codec.tif"
done
convert "$tmp/base.png" -monochrome -depth 1 -type bilevel -compress none "$tmp/mono.tif"
tiffcp -c g3 "$tmp/mono.tif" "$out/tiff-g3.tif"
tiffcp -c g4 "$tmp/mono.tif" "$out/tiff-g4.tif"
tiffcp -t -w 16 -l 16 -c lzw "$tmp/base.tif" "$out/tiff-tiled.tif"
convert "$tmp/base.png" -depth 16 -compress zip "$out/tiff-16bit.tif"
convert "$tmp/base.png" -colors 16 -type Palette -compress lzw "$out/tiff-palette.tif"
convert "$tmp/base.png" -colorspace CMYK -depth 8 -compress lzw "$out/tiff-cmyk.tif"
convert "$tmp/base.png" \( "$tmp/base.png" -negate \) -compress lzw "$out/tiff-multipage.tif"
convert "$tmp/base.png" -compress lzw -orient BottomRight "$out/tiff-orientation3.tif"
convert "$tmp/base.png" -compress lzw -endian MSB "$out/tiff-bigendian.tif"

# ICO
convert "$tmp/base.png" -resize 32x32! "$out/icon.ico"

ls -l "$out" | awk 'NR > 1 { total += $5 } END { print NR - 1 " files, " total " bytes" }'

# Reference pixels: ImageMagick's own decode of each file as 8-bit RGBA, rows top to
# bottom (TIFF orientation tags applied, as libtiff is asked to).
mkdir -p "$out/ref"
for f in "$out"/*.*; do
  name=$(basename "$f")
  case "$name" in
    *.tif) convert "$f[0]" -auto-orient -depth 8 "rgba:$out/ref/$name.rgba" ;;
    *.dib) convert "bmp:$out/bmp24.bmp" -depth 8 "rgba:$out/ref/$name.rgba" ;;
    *) convert "$f[0]" -depth 8 "rgba:$out/ref/$name.rgba" ;;
  esac
done
