#!/usr/bin/python3
"""Exits non-zero unless each font given has right table checksums and every table,
every glyph included, decompiles."""
import sys

from fontTools.ttLib import TTFont

failed = False
for path in sys.argv[1:]:
    try:
        font = TTFont(path, checkChecksums=2)
        for tag in font.keys():
            if tag != "GlyphOrder":
                font[tag]
        if "glyf" in font:
            glyf = font["glyf"]
            for name in font.getGlyphOrder():
                glyf[name].getCoordinates(glyf)
    except Exception as error:  # report every font, not only the first
        print("%s: %s" % (path, error))
        failed = True
sys.exit(1 if failed else 0)
