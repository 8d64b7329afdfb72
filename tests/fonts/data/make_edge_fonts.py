#!/usr/bin/python3
"""Makes the small edge-case fonts the font tests read next to the Debian fonts.

Each font has box glyphs of distinct advances and one hand-made cmap:
  symbol-f000.ttf  (3,0) format 4 over 0xF020-0xF0FF only, as symbol fonts do
  symbol-low.ttf   (3,0) format 4 over 0x20-0xFF only
  format0.ttf      (1,0) format 0 only
  format6.ttf      (3,1) format 6 only, with holes (glyph 0) inside its range
  full-repertoire.ttf  (3,1) format 4 and (3,10) format 12 with supplementary codes,
                   glyph-sharing codes and a sparse format-4 range (idRangeOffset)
  collection.ttc   the symbol and format-0 fonts as one collection

Run: /usr/bin/python3 make_edge_fonts.py  (writes into the folder of this script)
"""
import os

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTCollection, TTFont
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

HERE = os.path.dirname(os.path.abspath(__file__))


def box(width):
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((50, 700))
    pen.lineTo((width - 50, 700))
    pen.lineTo((width - 50, 0))
    pen.closePath()
    return pen.glyph()


def subtable(fmt, platform, encoding, mapping):
    table = CmapSubtable.newSubtable(fmt)
    table.platformID = platform
    table.platEncID = encoding
    table.language = 0
    table.cmap = dict(mapping)
    return table


def build(file_name, family, glyph_count, subtables):
    names = [".notdef"] + ["g%d" % i for i in range(1, glyph_count)]
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({})
    advances = {name: 200 + 7 * i for i, name in enumerate(names)}
    fb.setupGlyf({name: box(advances[name]) for name in names})
    fb.setupHorizontalMetrics({name: (advances[name], 50) for name in names})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": family, "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.font["cmap"].tables = [subtable(*layout) for layout in subtables]
    path = os.path.join(HERE, file_name)
    fb.save(path)
    return path


def main():
    glyph = lambda i: "g%d" % i
    symbol_high = build("symbol-f000.ttf", "Edge Symbol High", 225,
                        [(4, 3, 0, {0xF020 + i: glyph(1 + i) for i in range(224)})])
    build("symbol-low.ttf", "Edge Symbol Low", 225, [(4, 3, 0, {0x20 + i: glyph(1 + i) for i in range(224)})])
    format0 = build("format0.ttf", "Edge Format Zero", 200,
                    [(0, 1, 0, {c: glyph(1 + (c * 37) % 199) for c in range(256) if c % 5})])
    build("format6.ttf", "Edge Format Six", 120,
          [(6, 3, 1, {0x41 + i: glyph(1 + i) for i in range(119) if i % 9})])
    full = {c: glyph(1 + c % 150) for c in range(0x20, 0x7F)}
    full.update({0x4E00 + 3 * i: glyph(1 + (i * 11) % 150) for i in range(60)})
    full.update({0x1F600 + i: glyph(1 + i) for i in range(40)})
    full.update({0x10FFF0 + i: glyph(100 + i) for i in range(14)})
    full.update({0x20000 + 2 * i: glyph(140) for i in range(30)})
    bmp = {c: g for c, g in full.items() if c <= 0xFFFF}
    build("full-repertoire.ttf", "Edge Full Repertoire", 151, [(4, 3, 1, bmp), (12, 3, 10, full)])

    collection = TTCollection()
    collection.fonts = [TTFont(symbol_high), TTFont(format0)]
    collection.save(os.path.join(HERE, "collection.ttc"))


if __name__ == "__main__":
    main()
