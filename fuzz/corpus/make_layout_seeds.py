#!/usr/bin/python3
"""Seeds for the CFF and layout fuzz targets.

cff_font: the CFF tables of the CFF fixtures of tests/fonts/data.
layout_gsub, layout_gpos: for each lookup type and format the Debian test fonts use,
the smallest GSUB or GPOS (at most 4 KB) holding it.

Run: /usr/bin/python3 make_layout_seeds.py  (writes the folders beside it)
"""
import glob
import os

from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.join(HERE, "..", "..", "tests", "fonts", "data")
EXTENSION = {"GSUB": 7, "GPOS": 9}
LIMIT = 4096


def put(target, name, blob):
    os.makedirs(os.path.join(HERE, target), exist_ok=True)
    with open(os.path.join(HERE, target, name), "wb") as out:
        out.write(blob)


def kinds(table, tag):
    found = set()
    for lookup in (table.LookupList.Lookup if table.LookupList else []):
        for subtable in lookup.SubTable:
            kind = lookup.LookupType
            if kind == EXTENSION[tag]:
                found.add((kind, 1))
                kind, subtable = subtable.ExtensionLookupType, subtable.ExtSubTable
            found.add((kind, getattr(subtable, "Format", 1)))
    return found


def main():
    for font in ["cid-keyed.otf", "custom-encoding.otf"]:
        put("cff_font", font[:-4], TTFont(os.path.join(DATA, font), lazy=True).reader["CFF "])
    paths = sorted(glob.glob("/usr/share/fonts/truetype/*/*.ttf") + glob.glob("/usr/share/fonts/opentype/*/*.otf"))
    for tag in ("GSUB", "GPOS"):
        best = {}
        for path in paths:
            font = TTFont(path, lazy=True)
            if tag not in font.reader:
                continue
            blob = font.reader[tag]
            if len(blob) > LIMIT:
                continue
            for kind in kinds(font[tag].table, tag):
                if kind not in best or len(blob) < len(best[kind][1]):
                    best[kind] = (os.path.basename(path), blob)
        for (kind, fmt), (name, blob) in sorted(best.items()):
            put("layout_" + tag.lower(), "type%d-format%d-%s" % (kind, fmt, name.split(".")[0]), blob)


if __name__ == "__main__":
    main()
