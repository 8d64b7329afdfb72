#!/usr/bin/python3
"""Makes symbol-outlines.ttf: a small symbol font (one (3,0) format-4 cmap over
0xF020-0xF07E, as symbol fonts map their characters) whose glyphs are real curved
outlines, taken from DejaVu Sans (composites decomposed) at its 2048 units per em.

The surface tests draw text runs in it and compare the outlines with FreeType's.

Run: /usr/bin/python3 make_symbol_font.py  (writes into the folder of this script)
"""
import os

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.recordingPen import DecomposingRecordingPen
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont
from fontTools.ttLib.tables._c_m_a_p import CmapSubtable

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"
CHARACTERS = " abegosS&@%?\u00e9"  # e-acute: a composite in the source, decomposed here


def main():
    source = TTFont(SOURCE)
    glyph_set = source.getGlyphSet()
    best = source.getBestCmap()
    names = [".notdef"]
    glyphs = {}
    metrics = {}
    mapping = {}
    for index, name in enumerate([".notdef"] + [best[ord(c)] for c in CHARACTERS]):
        recording = DecomposingRecordingPen(glyph_set)
        glyph_set[name].draw(recording)
        pen = TTGlyphPen(None)
        recording.replay(pen)
        new_name = ".notdef" if index == 0 else "s%d" % index
        if index:
            names.append(new_name)
        glyphs[new_name] = pen.glyph()
        metrics[new_name] = source["hmtx"][name]
    for index, c in enumerate(CHARACTERS, start=1):
        code = ord(c) if ord(c) < 0x7F else 0x7E
        mapping[0xF000 + code] = "s%d" % index

    fb = FontBuilder(2048, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({})
    fb.setupGlyf(glyphs)
    fb.setupHorizontalMetrics(metrics)
    fb.setupHorizontalHeader(ascent=1901, descent=-483)
    fb.setupNameTable({"familyName": "Torvi Test Symbol", "styleName": "Regular",
                       "uniqueFontIdentifier": "Torvi Test Symbol Regular", "fullName": "Torvi Test Symbol",
                       "psName": "TorviTestSymbol", "version": "Version 1.0"})
    fb.setupOS2(sTypoAscender=1556, sTypoDescender=-492, usWinAscent=1901, usWinDescent=483)
    fb.setupPost()
    table = CmapSubtable.newSubtable(4)
    table.platformID, table.platEncID, table.language = 3, 0, 0
    table.cmap = mapping
    fb.font["cmap"].tables = [table]
    fb.save(os.path.join(HERE, "symbol-outlines.ttf"))


if __name__ == "__main__":
    main()
