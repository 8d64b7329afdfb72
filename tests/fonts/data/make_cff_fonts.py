#!/usr/bin/python3
"""Makes the CFF-flavoured fonts the CFF tests read besides the Debian ones.

  cid-keyed.otf        a CID-keyed CFF: two Font DICTs chosen by an FDSelect of
                       format 3, local Subrs in the first one only, CIDs with gaps so
                       the charset is written in ranges
  custom-encoding.otf  a name-keyed CFF with a custom encoding and local Subrs

Run: /usr/bin/python3 make_cff_fonts.py  (writes into the folder of this script)
"""
import os

from fontTools import cffLib
from fontTools.fontBuilder import FontBuilder
from fontTools.misc.psCharStrings import T2CharString
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
SUBR_BIAS = 107  # fewer than 1240 subroutines


def box(width, inset):
    return [width, 50 + inset, 0, "rmoveto", width - 100 - 2 * inset, 0, 0, 700, -(width - 100 - 2 * inset), 0,
            "rlineto", "endchar"]


def with_subr(width, inset):
    # The subroutine draws a triangle from the current point; the glyph adds a box.
    return [width, 60, 0, "rmoveto", -SUBR_BIAS, "callsubr", inset, 300, "rmoveto", 100, 0, 0, 100, -100, 0,
            "rlineto", "endchar"]


def set_programs(top, names, programs, private_of):
    for name, program in zip(names, programs):
        charstring = top.CharStrings[name]
        charstring.decompile()
        charstring.program = program
        charstring.bytecode = None
        charstring.private = private_of(name)


def subrs():
    index = cffLib.SubrsIndex()
    index.append(T2CharString(program=[200, 0, -100, 400, "rlineto", "return"]))
    return index


def build(path, names, programs, cmap):
    """Saves a font whose glyphs are boxes of the programs' widths; the real programs
    are put in later, once the subroutines they call exist."""
    fb = FontBuilder(1000, isTTF=False)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap(cmap)
    charstrings = {name: T2CharString(program=box(program[0], 0)) for name, program in zip(names, programs)}
    fb.setupCFF(os.path.basename(path)[:-4], {"FullName": "Torvi CFF test"}, charstrings, {})
    fb.setupHorizontalMetrics({name: (program[0], 50) for name, program in zip(names, programs)})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": "Torvi CFF test", "styleName": "Regular"})
    fb.setupOS2(sTypoAscender=800, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    fb.save(path)


def make_cid_keyed():
    cids = [0, 1, 2, 3, 10, 11, 12, 300, 301, 302, 303, 304, 1000]
    names = [".notdef"] + ["cid%05d" % cid for cid in cids[1:]]
    glyphs_fd0 = {1, 2, 3, 7, 8}
    programs = [with_subr(600, i) if i in glyphs_fd0 else box(500 + 10 * i, i) for i in range(len(cids))]
    path = os.path.join(HERE, "cid-keyed.otf")
    build(path, names, programs, {0x41 + i: names[i] for i in range(1, len(names))})

    font = TTFont(path)
    cff = font["CFF "].cff
    top = cff.topDictIndex[0]
    # Read the glyph names while the charset still holds SIDs.
    top.charset, top.CharStrings
    top.ROS = ("Adobe", "Identity", 0)
    top.CIDCount = cids[-1] + 1
    fd_array = cffLib.FDArrayIndex()
    privates = []
    for fd_index in range(2):
        fd = cffLib.FontDict()
        fd.setCFF2(False)
        private = cffLib.PrivateDict()
        private.BlueValues = [-10, 0, 700, 710] if fd_index == 0 else [-20, 0, 650, 660]
        private.defaultWidthX = 0
        private.nominalWidthX = 0
        if fd_index == 0:
            private.Subrs = subrs()
        fd.Private = private
        fd.FontName = "Torvi-FD%d" % fd_index
        fd_array.append(fd)
        privates.append(private)
    top.FDArray = fd_array
    select = cffLib.FDSelect(format=3)
    select.gidArray = [0 if i in glyphs_fd0 else 1 for i in range(len(cids))]
    top.FDSelect = select
    top.rawDict.pop("Private", None)
    top.__dict__.pop("Private", None)
    set_programs(top, names, programs, lambda name: privates[select.gidArray[names.index(name)]])
    font.save(path)


def make_custom_encoding():
    names = [".notdef", "A", "B", "C", "space", "zero", "one"]
    programs = [box(500, 0)] + [with_subr(600, i) if i % 2 else box(520 + 10 * i, i) for i in range(1, len(names))]
    path = os.path.join(HERE, "custom-encoding.otf")
    build(path, names, programs, {0x41: "A", 0x42: "B", 0x43: "C", 0x20: "space", 0x30: "zero", 0x31: "one"})
    font = TTFont(path)
    top = font["CFF "].cff.topDictIndex[0]
    encoding = [".notdef"] * 256
    for code, name in [(0x61, "A"), (0x62, "B"), (0x63, "C"), (0x20, "space"), (0xB0, "zero"), (0xB1, "one")]:
        encoding[code] = name
    top.Encoding = encoding
    top.Private.Subrs = subrs()
    set_programs(top, names, programs, lambda name: top.Private)
    font.save(path)


if __name__ == "__main__":
    make_cid_keyed()
    make_custom_encoding()
