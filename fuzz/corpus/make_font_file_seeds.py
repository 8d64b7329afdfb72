#!/usr/bin/python3
"""Writes the seeds of the font_file fuzz target: small test fonts given full names (so
a face loads through to a font program), with a kern table on one, and the two as a
collection; and copies of the hostile fonts the font tests hold to their bounds
(tests/fonts/data/hostile, made by make_hostile_fonts.py there).

Run: /usr/bin/python3 make_font_file_seeds.py  (writes into font_file/ beside this script)
"""
import os
import shutil

from fontTools.ttLib import TTCollection, TTFont, newTable
from fontTools.ttLib.tables._k_e_r_n import KernTable_format_0

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "tests", "fonts", "data")
OUT = os.path.join(HERE, "font_file")
os.makedirs(OUT, exist_ok=True)

fonts = []
for source, full_name in (("format0.ttf", "Seed Format Zero"), ("cid-keyed.otf", "Seed Cid Keyed")):
    font = TTFont(os.path.join(DATA, source))
    font["name"].setName(full_name, 4, 3, 1, 0x409)
    font["name"].setName(full_name, 4, 1, 0, 0)
    if source.endswith(".ttf"):
        glyphs = font.getGlyphOrder()
        kern = newTable("kern")
        kern.version = 0
        subtable = KernTable_format_0()
        subtable.coverage, subtable.format, subtable.version = 1, 0, 0
        subtable.kernTable = {(glyphs[1], glyphs[2]): -40, (glyphs[2], glyphs[1]): 25}
        kern.kernTables = [subtable]
        font["kern"] = kern
    path = os.path.join(OUT, os.path.splitext(source)[0] + "-named" + os.path.splitext(source)[1])
    font.save(path)
    fonts.append(path)

collection = TTCollection()
collection.fonts = [TTFont(path) for path in fonts]
collection.save(os.path.join(OUT, "named-collection.ttc"))

for name in ("name-overlapping.ttf", "collection-one-directory.ttc", "collection-many-members.ttc",
             "cmap-shared.ttf", "cmap-distinct.ttf", "glyph-crossing.ttf"):
    shutil.copy(os.path.join(DATA, "hostile", name), os.path.join(OUT, "hostile-" + name))
