#!/usr/bin/env python3
"""Writes the hostile text and paint fixtures of this folder byte by byte, from the
published WMF, EMF and EMF+ record layouts. Each file is a few KB that once bought
seconds of work or gigabytes of memory (or lost its whole picture): reserved object
slots, one element per character, line breaking of one long word, font fallback per
driver-string glyph, path-gradient triangles, and hatch styles outside the table. Run it
from anywhere; the outputs are committed, so the tests need no Python."""

import os
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(HERE))
import make_emfplus as plus  # noqa: E402  (the EMF and EMF+ record writers)

LIMIT = 64 * 1024
READABLE = "Readable text beside the brush"


def u16(*v):
    return struct.pack("<%dH" % len(v), *v)


# --- WMF records ---------------------------------------------------------------------

def wmf_record(function, params=b""):
    assert len(params) % 2 == 0
    return struct.pack("<IH", 3 + len(params) // 2, function) + params


def wmf(records, objects):
    """A standard WMF: the 18-byte header (NumberOfObjects as given), records, META_EOF."""
    body = b"".join(records) + wmf_record(0x0000)
    largest = max(len(r) for r in records + [wmf_record(0)]) // 2
    head = u16(1, 9, 0x0300) + struct.pack("<I", (18 + len(body)) // 2) + u16(objects)
    return head + struct.pack("<I", largest) + u16(0) + body


def placeable_header(width, height, inch=96):
    words = u16(0xCDD7, 0x9AC6, 0, 0, 0, width, height, inch, 0, 0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", words):
        checksum ^= word
    return words + u16(checksum)


def wmf_window(width, height):
    return [wmf_record(0x020B, plus.i16(0, 0)), wmf_record(0x020C, plus.i16(height, width))]


def wmf_brush(style, color, hatch):
    return wmf_record(0x02FC, u16(style) + struct.pack("<I", color) + u16(hatch))


def wmf_font(height, face):
    name = face.encode("latin-1")[:31].ljust(32, b"\0")
    return wmf_record(0x02FB, plus.i16(-height, 0, 0, 0, 400) + bytes([0, 0, 0, 0, 0, 0, 0, 0]) + name)


def wmf_text_out(x, y, text):
    data = text.encode("latin-1")
    return wmf_record(0x0521, plus.i16(len(data)) + data + b"\0" * (len(data) % 2) + plus.i16(y, x))


def wmf_rectangle(left, top, right, bottom):
    return wmf_record(0x041B, plus.i16(bottom, right, top, left))


# --- EMF records ---------------------------------------------------------------------

def emf_small_text_out(x, y, text):
    """EMR_SMALLTEXTOUT with ETO_SMALL_CHARS | ETO_NO_RECT: one byte a character and no
    advances, so the font measures each one."""
    data = text.encode("latin-1")
    return plus.emr(108, plus.i32(x, y, len(data)) + plus.u32(0x0300, 1) + plus.f32(0, 0) + data)


def emf_gradient_triangles(vertices, triangles):
    """EMR_GRADIENTFILL in GRADIENT_FILL_TRIANGLE mode over the given TriVertex list."""
    body = plus.i32(0, 0, -1, -1) + plus.u32(len(vertices), len(triangles), 2)
    for x, y, (red, green, blue) in vertices:
        body += plus.i32(x, y) + u16(red << 8, green << 8, blue << 8, 0)
    for triangle in triangles:
        body += plus.u32(*triangle)
    return plus.emr(118, body)


# --- the files -----------------------------------------------------------------------

def reserved_slots():
    """An EMF+ file drawing 100 WMF pictures, each of whose headers reserves 65535 object
    slots: every playback context of every picture once made them one by one."""
    picture = wmf(wmf_window(100, 100) + [wmf_brush(0, 0x00336699, 0), wmf_record(0x012D, u16(0)),
                                          wmf_rectangle(10, 10, 90, 90)], 65535)
    image = plus.u32(plus.VERSION, 2) + plus.i32(2, len(picture)) + placeable_header(100, 100) + u16(0) + picture
    r = plus.header() + plus.page_setup()
    for k in range(100):
        r += plus.obj(k % 64, 5, image)
        x, y = 20 + (k % 20) * 56, 20 + (k // 20) * 56
        r += plus.rec(0x401A, k % 64, plus.u32(0) + plus.i32(2) + plus.f32(0, 0, 100, 100) + plus.f32(x, y, 50, 50))
    r += plus.rec(0x4002)
    return plus.emf([plus.comment(r)])


def long_text():
    """One EMR_SMALLTEXTOUT of 64,000 characters: once one text-run element (font,
    transform, text) per character."""
    text = ("Hostile text " * 5000)[:64000]
    font = plus.ext_font(1, 12, "DejaVu Sans")
    return plus.emf([font, plus.emr(37, plus.u32(1)), emf_small_text_out(20, 40, text)])


def long_word():
    """One EMF+ DrawString of a single 16,000-character word in a box one unit wide: one
    line per character."""
    word = "w" * 16000
    r = plus.header() + plus.page_setup()
    r += plus.obj(5, 6, plus.font(12, "DejaVu Sans"))
    r += plus.obj(6, 7, plus.string_format())
    r += plus.rec(0x401C, 0x8005, plus.argb(0xFF000000) + plus.u32(6) + plus.i32(len(word))
                  + plus.f32(20, 20, 1, 400) + plus.utf16(word))
    r += plus.rec(0x4002)
    return plus.emf([plus.comment(r)])


def fallback_driver_string():
    """One EMF+ DrawDriverString of 6,000 CJK characters in a Latin font: one text run a
    character, each once looking its fallback face up afresh."""
    count = 6000
    glyphs = b"".join(u16(0x4E00 + k) for k in range(count))
    positions = b"".join(plus.f32(20 + (k % 100) * 11, 30 + (k // 100) * 7) for k in range(count))
    r = plus.header() + plus.page_setup()
    r += plus.obj(1, 6, plus.font(10, "DejaVu Sans"))
    r += plus.rec(0x4036, 0x8001, plus.argb(0xFF000000) + plus.i32(1, 0, count) + glyphs + positions)
    r += plus.rec(0x4002)
    return plus.emf([plus.comment(r)])


def gradient_triangles():
    """One EMR_GRADIENTFILL of 4,000 small triangles over three vertices: a 100 x 100 tile
    shaded per triangle, whatever its size on the page."""
    vertices = [(20, 20, (255, 0, 0)), (60, 20, (0, 255, 0)), (20, 50, (0, 0, 255))]
    return plus.emf([emf_gradient_triangles(vertices, [(0, 1, 2)] * 4000)])


def bad_hatch_wmf():
    """A WMF brush of BS_HATCHED with hatch style 100 fills a rectangle beside a line of
    text: the brush once failed the whole picture when drawn."""
    records = wmf_window(600, 200) + [
        wmf_brush(2, 0x00000080, 100), wmf_record(0x012D, u16(0)), wmf_rectangle(20, 20, 200, 180),
        wmf_font(24, "DejaVu Sans"), wmf_record(0x012D, u16(1)), wmf_record(0x0209, struct.pack("<I", 0)),
        wmf_text_out(220, 90, READABLE)]
    return wmf(records, 2)


def bad_hatch_emfplus():
    """An EMF+ hatch brush of style 1000 fills a rectangle beside a string."""
    r = plus.header() + plus.page_setup()
    r += plus.obj(1, 1, plus.hatch_brush(1000, 0xFF000080, 0xFFFFFFFF))
    r += plus.obj(5, 6, plus.font(28, "DejaVu Sans"))
    r += plus.obj(6, 7, plus.string_format())
    r += plus.rec(0x400A, 0x0000, plus.u32(1) + plus.i32(1) + plus.f32(20, 20, 200, 160))
    r += plus.rec(0x401C, 0x8005, plus.argb(0xFF000000) + plus.u32(6) + plus.i32(len(READABLE))
                  + plus.f32(240, 40, 900, 100) + plus.utf16(READABLE))
    r += plus.rec(0x4002)
    return plus.emf([plus.comment(r)])


def main():
    files = {
        "reserved-slots.emf": reserved_slots(),
        "long-text-run.emf": long_text(),
        "long-word.emf": long_word(),
        "fallback-driver-string.emf": fallback_driver_string(),
        "gradient-triangles.emf": gradient_triangles(),
        "bad-hatch.wmf": bad_hatch_wmf(),
        "bad-hatch-emfplus.emf": bad_hatch_emfplus(),
    }
    for name, data in files.items():
        assert len(data) <= LIMIT, (name, len(data))
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
