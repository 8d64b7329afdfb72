#!/usr/bin/env bash
# Makes the codec corpus: small real images written by Debian's own tools, and beside
# each one its pixels as decoded by an independent decoder (ImageMagick, or djpeg for
# JPEG), as raw 8-bit RGBA (<name>.rgba, width × height × 4 bytes, unpremultiplied).
# The tests decode every image through the 2D layer and compare with the reference.
#
#   tests/platform_skia/data/make_corpus.sh      (needs imagemagick, libjpeg-turbo-progs,
#                                                 giflib-tools)
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"
out=codecs
rm -rf "$out" && mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Sources: a textured colour picture, and the same with an alpha ramp.
convert -seed 7 -size 40x30 plasma:red-blue -depth 8 "$tmp/colour.png"
convert "$tmp/colour.png" \( -size 40x30 gradient:white-black \) -alpha off -compose CopyOpacity -composite \
  -depth 8 "$tmp/alpha.png"
convert "$tmp/colour.png" ppm:"$tmp/colour.ppm"

reference() {  # image, reference name
  convert "$1" -depth 8 rgba:"$out/$2.rgba"
}

# PNG
convert "$tmp/colour.png" -colorspace Gray -depth 8 -define png:color-type=0 "$out/png_gray.png"
convert "$tmp/colour.png" -colors 40 PNG8:"$out/png_palette.png"
convert "$tmp/alpha.png" -colors 60 PNG8:"$out/png_palette_trns.png"
convert "$tmp/colour.png" -depth 16 PNG48:"$out/png_rgb16.png"
convert "$tmp/alpha.png" PNG32:"$out/png_rgba.png"
convert "$tmp/alpha.png" -interlace PNG PNG32:"$out/png_interlaced.png"
for f in png_gray png_palette png_palette_trns png_rgb16 png_rgba png_interlaced; do reference "$out/$f.png" "$f"; done

# JPEG: written by cjpeg, the reference from djpeg.
cjpeg -quality 85 -baseline "$tmp/colour.ppm" >"$out/jpeg_baseline.jpg"
cjpeg -quality 85 -progressive "$tmp/colour.ppm" >"$out/jpeg_progressive.jpg"
cjpeg -quality 85 -grayscale "$tmp/colour.ppm" >"$out/jpeg_gray.jpg"
for f in jpeg_baseline jpeg_progressive jpeg_gray; do
  djpeg -pnm "$out/$f.jpg" >"$tmp/$f.pnm"
  reference "$tmp/$f.pnm" "$f"
done
# CMYK (Adobe, inverted inks) from ImageMagick; its own CMYK-to-RGB is the reference.
convert "$tmp/colour.png" -colorspace CMYK -quality 90 "$out/jpeg_cmyk.jpg"
convert "$out/jpeg_cmyk.jpg" -colorspace sRGB "$tmp/cmyk.png"
reference "$tmp/cmyk.png" jpeg_cmyk

# GIF with a transparent index; giftext confirms the control block is there.
convert "$tmp/alpha.png" -channel A -threshold 50% +channel -colors 32 "$out/gif_transparent.gif"
giftext "$out/gif_transparent.gif" | grep -q "Transparency on" || { echo "no transparency" >&2; exit 1; }
convert "$tmp/colour.png" -colors 64 -interlace GIF "$out/gif_interlaced.gif"
for f in gif_transparent gif_interlaced; do reference "$out/$f.gif" "$f"; done

# BMP at 1, 4, 8, 24 and 32 bits (32 with an alpha mask in a version 5 header).
convert "$tmp/colour.png" -monochrome -type Bilevel BMP3:"$out/bmp_1.bmp"
convert "$tmp/colour.png" -colors 16 -type Palette -define bmp:bit-depth=4 BMP3:"$out/bmp_4.bmp" 2>/dev/null ||
  convert "$tmp/colour.png" -colors 16 -type Palette BMP3:"$out/bmp_4.bmp"
convert "$tmp/colour.png" -colors 200 -type Palette -compress None BMP3:"$out/bmp_8.bmp"
convert "$tmp/colour.png" -type TrueColor BMP3:"$out/bmp_24.bmp"
convert "$tmp/alpha.png" -type TrueColorAlpha BMP:"$out/bmp_32.bmp"
for f in bmp_1 bmp_4 bmp_8 bmp_24 bmp_32; do reference "$out/$f.bmp" "$f"; done

# An icon of three sizes; the decoder takes the largest.
convert "$tmp/alpha.png" -resize 32x32! "$tmp/icon32.png"
convert "$tmp/icon32.png" \( -clone 0 -resize 16x16 \) \( -clone 0 -resize 8x8 \) "$out/icon.ico"
reference "$tmp/icon32.png" icon

# A real photograph for the encoder round trips.
convert rose: -depth 8 PNG24:"$out/rose.png"

ls -l "$out"
