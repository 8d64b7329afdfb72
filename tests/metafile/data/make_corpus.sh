#!/usr/bin/env bash
# Makes the metafile corpus of the metafile tests with programs we did not write:
# LibreOffice Draw, Inkscape, gnuplot, fig2dev, pstoedit and libEMF, all from Debian
# (development only; the outputs are committed, so the tests need none of them).
# Then lists every file's headers with list_headers.py into corpus/headers.txt.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")"

if [[ "${1:-}" == "--install" ]]; then
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends \
    libreoffice-draw inkscape gnuplot-nox fig2dev pstoedit ghostscript fonts-dejavu-core libemf-dev gcc
fi

out=corpus
rm -rf "$out"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cp sources/* "$tmp/"

# LibreOffice Draw imports the SVG drawings and writes a dual EMF+ file and a
# placeable WMF.
# The letter avoids letter pairs that form ligatures: LibreOffice shapes them into one
# glyph and writes the first character's advance as the whole glyph's, the others' as 0,
# which a player drawing each character then overlaps.
(cd "$tmp" && HOME="$tmp" soffice --headless --convert-to emf letter.svg >/dev/null 2>&1)
(cd "$tmp" && HOME="$tmp" soffice --headless --convert-to wmf letter.svg >/dev/null 2>&1)
cp "$tmp/letter.emf" "$out/libreoffice-letter.emf"
cp "$tmp/letter.wmf" "$out/libreoffice-letter.wmf"
(cd "$tmp" && HOME="$tmp" soffice --headless --convert-to emf drawing.svg >/dev/null 2>&1)
(cd "$tmp" && HOME="$tmp" soffice --headless --convert-to wmf drawing.svg >/dev/null 2>&1)
(cd "$tmp" && HOME="$tmp" soffice --headless --convert-to wmf text.svg >/dev/null 2>&1)
cp "$tmp/drawing.emf" "$out/libreoffice-drawing.emf"
cp "$tmp/drawing.wmf" "$out/libreoffice-drawing.wmf"
cp "$tmp/text.wmf" "$out/libreoffice-text.wmf"
# The same drawing without its placeable header: a standard WMF.
tail -c +23 "$tmp/drawing.wmf" > "$out/libreoffice-drawing-standard.wmf"

# Inkscape writes plain EMF and placeable WMF.
HOME="$tmp" inkscape "$tmp/drawing.svg" --export-type=emf --export-filename="$out/inkscape-drawing.emf" >/dev/null 2>&1
HOME="$tmp" inkscape "$tmp/drawing.svg" --export-type=wmf --export-filename="$out/inkscape-drawing.wmf" >/dev/null 2>&1
HOME="$tmp" inkscape "$tmp/text.svg" --export-type=emf --export-filename="$out/inkscape-text.emf" >/dev/null 2>&1
# Inkscape draws text as glyph outlines: its EMF of the letter runs to 4000 records, too
# many for the tests that play every prefix of every file, so only its WMF is kept.
HOME="$tmp" inkscape "$tmp/letter.svg" --export-type=wmf --export-filename="$out/inkscape-letter.wmf" >/dev/null 2>&1

gnuplot -e "set terminal emf size 400,300; set output '$out/gnuplot-plot.emf'; plot sin(x) title 'sin(x)'"
fig2dev -L emf "$tmp/shapes.fig" "$out/fig2dev-shapes.emf"
pstoedit -q -f emf "$tmp/page.ps" "$out/pstoedit-page.emf" 2>/dev/null
# pstoedit states its EMF bounds in logical units, which puts the drawing outside the
# picture's frame: LibreOffice and we both show it empty, so it has no text to read.
pstoedit -q -f emf "$tmp/letter.ps" "$out/pstoedit-letter.emf" 2>/dev/null

# libEMF, through which pstoedit writes its EMF, with the letter in mapping modes whose
# y axis points up: a metric mode, and an anisotropic window with a negative y extent.
gcc -O1 -o "$tmp/libemf_text" sources/libemf_text.c -lEMF
"$tmp/libemf_text" metric "$out/libemf-metric.emf"
"$tmp/libemf_text" anisotropic "$out/libemf-anisotropic.emf"

# The text each English text-bearing file holds, for the scans that read it back.
for name in libreoffice-letter.emf libreoffice-letter.wmf inkscape-letter.wmf libemf-metric.emf \
  libemf-anisotropic.emf; do
  cp sources/letter.txt "$out/$name.txt"
done

# LibreOffice's own rendering of every file, which ours is compared with. Draw places
# the picture on a page; the comparison crops both renderings to what they draw.
mkdir -p "$out/libreoffice"
for file in "$out"/*.emf "$out"/*.wmf; do
  cp "$file" "$tmp/"
  (cd "$tmp" && HOME="$tmp" soffice --headless --convert-to png "$(basename "$file")" >/dev/null 2>&1)
  base=$(basename "$file")
  mv "$tmp/${base%.*}.png" "$out/libreoffice/$base.png"
done

ls -l "$out"/*.emf "$out"/*.wmf | awk '{ total += $5 } END { print NR " files, " total " bytes" }'
python3 list_headers.py "$out"/*.emf "$out"/*.wmf > "$out/headers.txt"
# glibc's iconv decoding of every charset, for the text decoder tests.
python3 make_charset_reference.py
