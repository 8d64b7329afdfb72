#!/usr/bin/python3
"""Writes what fontTools reads from the GSUB and GPOS tables of the Debian test fonts
(the fonts package_fonts.txt lists; run list_package_fonts.py first), for the layout
table tests to compare against.

  layout_lookups.txt  one line per face and table: file, face index, tag, lookup count,
                      then per lookup type/flag/subtable count/type of the first
                      subtable (the extension's own type for extension lookups)
  pairs_<font>.txt    for DejaVu Sans, Liberation Sans and FreeSerif: the 200 Latin
                      glyphs of the grid, then "first second adjustment" for every
                      pair of the grid whose pair adjustment is not 0. The adjustment
                      is the x advance of the first pair-positioning subtable, over all
                      lookups in order, that gives the pair a non-zero one (the value1
                      x advance when value format 1 is not 0, else value2's); glyphs a
                      ClassDef does not list are in class 0.

Run: /usr/bin/python3 make_layout_goldens.py  (writes into the folder of this script)
"""
import os

from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
PAIR_FONTS = [
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf",
    "/usr/share/fonts/opentype/freefont/FreeSerif.otf",
]
EXTENSION = {"GSUB": 7, "GPOS": 9}
GRID = 200


def fonts():
    with open(os.path.join(HERE, "package_fonts.txt")) as listing:
        return [line.strip() for line in listing if line.strip()]


def face_count(path):
    with open(path, "rb") as f:
        head = f.read(12)
    return int.from_bytes(head[8:12], "big") if head[:4] == b"ttcf" else 1


def lookup_lines():
    lines = []
    for path in fonts():
        for face in range(face_count(path)):
            font = TTFont(path, fontNumber=face, lazy=True)
            for tag in ("GSUB", "GPOS"):
                if tag not in font:
                    continue
                table = font[tag].table
                lookups = table.LookupList.Lookup if table.LookupList else []
                entries = []
                for lookup in lookups:
                    first = lookup.LookupType
                    if lookup.SubTable and first == EXTENSION[tag]:
                        first = lookup.SubTable[0].ExtensionLookupType
                    entries.append("%d/%d/%d/%d" % (lookup.LookupType, lookup.LookupFlag, len(lookup.SubTable), first))
                lines.append(" ".join([os.path.basename(path), str(face), tag, str(len(entries))] + entries))
    return lines


def pair_subtables(font):
    gpos = font["GPOS"].table
    for lookup in gpos.LookupList.Lookup:
        for subtable in lookup.SubTable:
            kind = lookup.LookupType
            if kind == 9:
                kind, subtable = subtable.ExtensionLookupType, subtable.ExtSubTable
            if kind == 2:
                yield subtable


def x_advance(subtable, value1, value2):
    if subtable.ValueFormat1:
        return getattr(value1, "XAdvance", 0) or 0
    if subtable.ValueFormat2:
        return getattr(value2, "XAdvance", 0) or 0
    return 0


def make_answer(subtable):
    covered = {glyph: i for i, glyph in enumerate(subtable.Coverage.glyphs)}
    if subtable.Format == 1:
        sets = []
        for pair_set in subtable.PairSet:
            first_match = {}
            for record in pair_set.PairValueRecord:
                first_match.setdefault(record.SecondGlyph, x_advance(subtable, record.Value1,
                                                                     getattr(record, "Value2", None)))
            sets.append(first_match)
        return lambda a, b: sets[covered[a]].get(b, 0) if a in covered else 0
    class1 = subtable.ClassDef1.classDefs
    class2 = subtable.ClassDef2.classDefs

    def answer(a, b):
        if a not in covered:
            return 0
        c1, c2 = class1.get(a, 0), class2.get(b, 0)
        if c1 >= subtable.Class1Count or c2 >= subtable.Class2Count:
            return 0
        record = subtable.Class1Record[c1].Class2Record[c2]
        return x_advance(subtable, getattr(record, "Value1", None), getattr(record, "Value2", None))
    return answer


def latin_glyphs(font):
    cmap = font.getBestCmap()
    glyphs = []
    for code in list(range(0x41, 0x5B)) + list(range(0x61, 0x7B)) + list(range(0xC0, 0x250)):
        name = cmap.get(code)
        if name is not None and name not in glyphs:
            glyphs.append(name)
    return glyphs[:GRID]


def write_pairs(path):
    font = TTFont(path)
    names = latin_glyphs(font)
    assert len(names) == GRID, path
    answers = [make_answer(subtable) for subtable in pair_subtables(font)]
    ids = [font.getGlyphID(name) for name in names]
    lines = [" ".join(str(i) for i in ids)]
    for a, first in zip(names, ids):
        for b, second in zip(names, ids):
            value = 0
            for answer in answers:
                value = answer(a, b)
                if value:
                    break
            if value:
                lines.append("%d %d %d" % (first, second, value))
    base = os.path.splitext(os.path.basename(path))[0]
    with open(os.path.join(HERE, "pairs_%s.txt" % base), "w") as out:
        out.write("\n".join(lines) + "\n")


def main():
    with open(os.path.join(HERE, "layout_lookups.txt"), "w") as out:
        out.write("\n".join(lookup_lines()) + "\n")
    for path in PAIR_FONTS:
        write_pairs(path)


if __name__ == "__main__":
    main()
