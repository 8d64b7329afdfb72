#!/usr/bin/env python3
"""Writes the EMF+ test files in emfplus/ byte by byte, from the published EMF+ and EMF
record layouts: an EMF header, EMR_COMMENT records holding EMF+ records, and (in the
dual files) the plain EMF records that draw the same page. Run it from anywhere; the
outputs are committed, so the tests need no Python."""

import os
import struct
import zlib

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "emfplus")
VERSION = 0xDBC01002
WIDTH, HEIGHT = 1200, 480

PARAGRAPH = ("The quick brown fox jumps over the lazy dog near the river bank. "
             "Every morning the baker opens his small shop and sells fresh bread "
             "to the people of the village. Reading a page of plain text should be "
             "easy for a good engine.")
DRIVER_LINE = "Driver strings place each letter"


def pad4(b):
    return b + b"\0" * (-len(b) % 4)


def f32(*v):
    return struct.pack("<%df" % len(v), *v)


def i32(*v):
    return struct.pack("<%di" % len(v), *v)


def u32(*v):
    return struct.pack("<%dI" % len(v), *v)


def i16(*v):
    return struct.pack("<%dh" % len(v), *v)


def argb(c):
    return struct.pack("<I", c)  # blue, green, red, alpha in file order


def utf16(s):
    return s.encode("utf-16-le")


# --- EMF+ records -----------------------------------------------------------------

def rec(rtype, flags=0, data=b""):
    data = pad4(data)
    return struct.pack("<HHII", rtype, flags, 12 + len(data), len(data)) + data


def header(dual=False):
    return rec(0x4001, 1 if dual else 0, u32(VERSION, 1, 96, 96))


def obj(oid, otype, data):
    return rec(0x4008, (oid & 0xFF) | (otype << 8), data)


def solid_brush(c):
    return u32(VERSION, 0) + argb(c)


def hatch_brush(style, fore, back):
    return u32(VERSION, 1) + i32(style) + argb(fore) + argb(back)


def linear_brush(rect, start, end, flags=0, wrap=0):
    return u32(VERSION, 4) + i32(flags, wrap) + f32(*rect) + argb(start) + argb(end) + u32(0, 0)


def pen(width, brush, flags=0, optional=b"", unit=2):
    return u32(VERSION, 0) + i32(flags, unit) + f32(width) + optional + brush


def path(points, types):
    b = u32(VERSION) + i32(len(points)) + struct.pack("<HH", 0, 0)
    for x, y in points:
        b += f32(x, y)
    return pad4(b + bytes(types))


def region_rect(x, y, w, h):
    return u32(VERSION, 1) + u32(0x10000000) + f32(x, y, w, h)


def font(em, family, unit=2, style=0):
    return pad4(u32(VERSION) + f32(em) + i32(unit, style) + u32(0) + i32(len(family)) + utf16(family))


def string_format(flags=0, align=0, line_align=0):
    return (u32(VERSION, flags, 0x0409) + i32(align, line_align) + i32(0) + u32(0) + f32(0) + i32(0)
            + f32(0, 0, 1) + i32(0) + i32(0, 0))


def png(width, height, rgb_of):
    rows = b""
    for y in range(height):
        rows += b"\0" + b"".join(bytes(rgb_of(x, y)) for x in range(width))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    ihdr = struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(rows))
            + chunk(b"IEND", b""))


def image(encoded):
    return u32(VERSION, 1) + i32(0, 0, 0, 0, 1) + encoded


# --- EMF records --------------------------------------------------------------------

def emr(rtype, body=b""):
    body = pad4(body)
    return u32(rtype, 8 + len(body)) + body


def comment(records):
    data = b"EMF+" + records
    return emr(70, u32(len(data)) + data)


def emf(records):
    body = b"".join(records) + emr(14, u32(0, 16, 20))
    count = len(records) + 2
    # 960 x 960 reference pixels over 254 x 254 mm: 96 dpi; the frame in 0.01 mm.
    frame = (0, 0, WIDTH * 2540 // 96, HEIGHT * 2540 // 96)
    head = u32(1, 108) + i32(0, 0, WIDTH - 1, HEIGHT - 1) + i32(*frame)
    head += u32(0x464D4520, 0x10000, 108 + len(body), count) + struct.pack("<HH", 2, 0)
    head += u32(0, 0, 0) + i32(960, 960, 254, 254) + u32(0, 0, 0) + i32(254000, 254000)
    return head + body


def ext_font(handle, height, family):
    face = utf16(family)[:62].ljust(64, b"\0")
    logfont = i32(-height, 0, 0, 0, 400) + bytes([0, 0, 0, 1, 0, 0, 0, 0]) + face
    return emr(82, u32(handle) + logfont)


def text_out(x, y, text):
    chars = utf16(text)
    off = 8 + 16 + 12 + 40
    body = i32(0, 0, -1, -1) + u32(1) + f32(0, 0)
    body += i32(x, y) + u32(len(text), off) + u32(0) + i32(0, 0, -1, -1) + u32(0)
    return emr(84, body + chars)


# --- files --------------------------------------------------------------------------

def page_setup():
    return rec(0x4030, 2, f32(1.0)) + rec(0x4009, 0, argb(0xFFFFFFFF))


def shapes():
    r = header() + page_setup()
    r += obj(1, 2, pen(3, solid_brush(0xFF000080)))
    r += obj(2, 3, path([(600, 40), (700, 40), (700, 120), (600, 120)], [0, 1, 1, 0x81]))
    r += obj(3, 4, region_rect(720, 40, 80, 80))
    r += rec(0x400A, 0x8000, argb(0xFFCC0000) + i32(2) + f32(20, 20, 100, 60, 140, 20, 60, 60))
    r += rec(0x400B, 0x4001, i32(1) + i16(20, 100, 100, 50))
    r += rec(0x400C, 0x8000, argb(0xFF00AA00) + i32(3) + f32(240, 20, 320, 100, 240, 100))
    r += rec(0x400D, 0x2001, i32(3) + f32(340, 20, 420, 60, 340, 100))
    r += rec(0x400E, 0x8000, argb(0xFF0000CC) + f32(440, 20, 60, 40))
    r += rec(0x400F, 0x0001, f32(440, 80, 60, 40))
    r += rec(0x4010, 0x8000, argb(0xFFAA00AA) + f32(0, 90) + f32(520, 20, 60, 60))
    r += rec(0x4011, 0x0001, f32(90, 180) + f32(520, 90, 60, 60))
    r += rec(0x4012, 0x0001, f32(180, 270) + f32(520, 160, 60, 60))
    r += rec(0x4014, 0x8002, argb(0xFF808000))
    r += rec(0x4015, 0x0002, u32(1))
    r += rec(0x4013, 0x8003, argb(0xFF008080))
    r += rec(0x4016, 0xA000, argb(0xFF404040) + f32(0.5) + i32(4) + f32(20, 200, 100, 180, 120, 260, 40, 280))
    r += rec(0x4017, 0x0001, f32(0.5) + i32(3) + f32(160, 200, 240, 220, 180, 280))
    r += rec(0x4018, 0x0001, f32(0.5) + u32(0, 2, 3) + f32(260, 200, 300, 260, 360, 200))
    r += rec(0x4019, 0x0001, i32(4) + f32(380, 200, 400, 160, 440, 300, 460, 200))
    # A pen id with no object strokes nothing; a path id with no object draws nothing.
    r += rec(0x4015, 0x0009, u32(0x7FFFFFFF))
    r += rec(0x4002)
    return emf([comment(r)])


def gradients():
    r = header() + page_setup()
    r += obj(1, 1, linear_brush((20, 20, 200, 100), 0xFFFF0000, 0xFF0000FF))
    r += obj(2, 1, hatch_brush(1, 0xFF000000, 0xFFFFFF00))
    r += obj(3, 1, linear_brush((260, 20, 100, 100), 0xFF00FF00, 0x8000FF00, wrap=1))
    r += rec(0x400A, 0x0001, u32(1) + i32(1) + f32(20, 20, 200, 100))
    r += rec(0x400E, 0x0000, u32(2) + f32(240, 20, 100, 100))
    r += rec(0x400C, 0x0000, u32(3) + i32(3) + f32(360, 20, 460, 120, 360, 120))
    r += rec(0x4002)
    return emf([comment(r)])


def images():
    encoded = png(16, 8, lambda x, y: (x * 16, y * 32, 128))
    r = header() + page_setup()
    r += obj(4, 5, image(encoded))
    r += rec(0x401A, 0x0004, u32(0) + i32(2) + f32(0, 0, 16, 8) + f32(20, 20, 160, 80))
    r += rec(0x401A, 0x0004, u32(0) + i32(2) + f32(4, 2, 8, 4) + f32(200, 20, 80, 40))
    r += rec(0x401B, 0x0004, u32(0) + i32(2) + f32(0, 0, 16, 8) + i32(3) + f32(300, 20, 460, 40, 290, 100))
    # An image id without an object draws nothing.
    r += rec(0x401A, 0x0009, u32(0) + i32(2) + f32(0, 0, 16, 8) + f32(20, 200, 160, 80))
    r += rec(0x4002)
    return emf([comment(r)])


def clipping():
    r = header() + page_setup()
    r += obj(2, 3, path([(100, 100), (300, 100), (200, 300)], [0, 1, 0x81]))
    r += rec(0x4025, 0, u32(1))
    r += rec(0x4032, 0x0000, f32(20, 20, 200, 150))
    r += rec(0x4032, 0x0100, f32(50, 50, 300, 300))
    r += rec(0x400A, 0x8000, argb(0xFFFF8000) + i32(1) + f32(0, 0, 400, 400))
    r += rec(0x4035, 0, f32(10, 10))
    r += rec(0x400E, 0x8000, argb(0xFF0080FF) + f32(0, 0, 120, 120))
    r += rec(0x4026, 0, u32(1))
    r += rec(0x4028, 0, u32(2))
    r += rec(0x4033, 0x0002, b"")
    r += rec(0x402D, 0x0000, f32(400, 0))
    r += rec(0x400A, 0x8000, argb(0xFF00C000) + i32(1) + f32(0, 0, 400, 400))
    r += rec(0x4029, 0, u32(2))
    r += rec(0x4027, 0, f32(0, 0, 10, 10) + f32(0, 0, 10, 10) + u32(3))
    r += rec(0x402A, 0, f32(1, 0, 0, 1, 700, 50))
    r += rec(0x402E, 0x2000, f32(2, 2))
    r += rec(0x402F, 0x0000, f32(30))
    r += rec(0x402C, 0x0000, f32(1, 0, 0, 1, 10, 0))
    r += rec(0x400A, 0x8000, argb(0xFF800080) + i32(1) + f32(0, 0, 50, 30))
    r += rec(0x402B)
    r += rec(0x4031)
    r += rec(0x4029, 0, u32(3))
    r += rec(0x400E, 0x8000, argb(0xFF808080) + f32(1000, 300, 100, 100))
    r += rec(0x4002)
    return emf([comment(r)])


def text_records(dual):
    r = header(dual) + page_setup()
    r += obj(5, 6, font(28, "DejaVu Sans"))
    r += obj(6, 7, string_format())
    r += rec(0x401C, 0x8005, argb(0xFF000000) + u32(6) + i32(len(PARAGRAPH)) + f32(40, 40, 1120, 300)
             + utf16(PARAGRAPH))
    return r


def driver_string(text, x, y, advance):
    glyphs = utf16(text)
    positions = b"".join(f32(x + i * advance, y) for i in range(len(text)))
    return rec(0x4036, 0x8005, argb(0xFF000000) + i32(1, 0, len(text)) + glyphs + positions)


def text_only():
    r = text_records(False)
    r += driver_string(DRIVER_LINE, 40, 420, 17)
    r += rec(0x4002)
    return emf([comment(r)])


def text_lines():
    """The paragraph broken as the EMF+ layout breaks it, for the plain EMF records."""
    words, lines, line = PARAGRAPH.split(), [], ""
    for w in words:
        trial = (line + " " + w).strip()
        if len(trial) > 68:
            lines.append(line)
            line = w
        else:
            line = trial
    return lines + [line]


def dual_text():
    emfplus = comment(text_records(True) + rec(0x4002))
    plain = [ext_font(1, 28, "DejaVu Sans"), emr(37, u32(1)), emr(18, u32(1)), emr(24, u32(0))]
    for n, line in enumerate(text_lines()):
        plain.append(text_out(46, 44 + n * 34, line))
    return emf([emfplus] + plain)


def main():
    os.makedirs(OUT, exist_ok=True)
    files = {
        "emfplus-shapes.emf": shapes(),
        "emfplus-gradients.emf": gradients(),
        "emfplus-images.emf": images(),
        "emfplus-clipping.emf": clipping(),
        "emfplus-text.emf": text_only(),
        "emfplus-dual-text.emf": dual_text(),
    }
    for name, data in files.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)
    # Seeds of the player's fuzz target: the EMF+ records of each file's first comment,
    # after a byte (0xFE) that plays them as one comment, without stop on error.
    seeds = os.path.join(os.path.dirname(OUT), "..", "..", "..", "fuzz", "corpus", "emfplus_player")
    os.makedirs(seeds, exist_ok=True)
    for name, data in files.items():
        start = data.index(b"EMF+") + 4
        size = struct.unpack_from("<I", data, start - 8)[0]
        with open(os.path.join(seeds, name.replace(".emf", "")), "wb") as out:
            out.write(bytes([0xFE]) + data[start:start - 4 + size])
    # What a scan of the two text files should read.
    texts = {"emfplus-text.emf.txt": PARAGRAPH + "\n" + DRIVER_LINE + "\n",
             "emfplus-dual-text.emf.txt": PARAGRAPH + "\n"}
    for name, text in texts.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8") as out:
            out.write(text)


if __name__ == "__main__":
    main()
