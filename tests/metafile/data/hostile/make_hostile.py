#!/usr/bin/env python3
"""Writes the hostile metafiles beside this script byte by byte, from the published WMF,
EMF and EMF+ record layouts: each file is small (at most 64 KiB) and describes far more
work than its size warrants, the way a file from an unknown producer can. Every file
also draws one line of text, so a test can see that the rest of the picture survives
the record that costs too much. Run it from anywhere; the outputs are committed."""

import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

from make_emfplus import (VERSION, argb, comment, emf, emr, ext_font, f32, font, header, i16, i32, obj,  # noqa: E402
                          page_setup, rec, string_format, text_out, u32, utf16)

MAX_BYTES = 64 * 1024
TEXT = "Hostile record beside"


def u16(*v):
    return struct.pack("<%dH" % len(v), *v)


# --- WMF ----------------------------------------------------------------------------

def wmf_rec(function, params=b""):
    if len(params) % 2:
        params += b"\0"
    return u32(3 + len(params) // 2) + u16(function) + params


def wmf(records, objects, width=1200, height=480):
    body = b"".join(records) + wmf_rec(0x0000)
    words = 9 + len(body) // 2
    longest = max(len(r) // 2 for r in records)
    head = u16(1, 9, 0x0300) + u32(words) + u16(objects) + u32(longest) + u16(0)
    placeable = u32(0x9AC6CDD7) + u16(0) + i16(0, 0, width, height) + u16(96) + u32(0)
    checksum = 0
    for (word,) in struct.iter_unpack("<H", placeable):
        checksum ^= word
    return placeable + u16(checksum) + head + body


def wmf_text_records(slot):
    face = b"DejaVu Sans".ljust(32, b"\0")
    logfont = i16(-28, 0, 0, 0, 400) + bytes([0, 0, 0, 0, 0, 0, 0, 0]) + face
    chars = TEXT.encode("ascii")
    return [wmf_rec(0x02FB, logfont), wmf_rec(0x012D, u16(slot)),
            wmf_rec(0x0521, u16(len(chars)) + chars + (b"\0" if len(chars) % 2 else b"") + i16(400, 40))]


def wmf_region(rects):
    """META_CREATEREGION: one scan per rectangle, as a region of disjoint bands."""
    scans = b"".join(u16(2, t, b, l, r, 2) for l, t, r, b in rects)
    left = min(r[0] for r in rects)
    top = min(r[1] for r in rects)
    right = max(r[2] for r in rects)
    bottom = max(r[3] for r in rects)
    size = 22 + len(scans)
    return wmf_rec(0x06FF, u16(0, 6) + u32(0) + i16(size, len(rects), 1) + i16(left, top, right, bottom) + scans)


def disjoint_rects(count, columns=64):
    return [((i % columns) * 18, (i // columns) * 6, (i % columns) * 18 + 12, (i // columns) * 6 + 4)
            for i in range(count)]


def wmf_clip_region():
    """Region clips united one rectangle at a time: a region of 2,400 disjoint rectangles."""
    return wmf([wmf_region(disjoint_rects(2400)), wmf_rec(0x012C, u16(0))] + wmf_text_records(1), 2)


def wmf_saved_states():
    """Saved states that copy their clip: a 1,000-rectangle clip, then 7,000 SAVEDC."""
    records = [wmf_region(disjoint_rects(1000)), wmf_rec(0x012C, u16(0))]
    records += [wmf_rec(0x001E)] * 7000
    return wmf(records + wmf_text_records(1), 2)


# --- EMF ----------------------------------------------------------------------------

def emf_text():
    return [ext_font(1, 28, "DejaVu Sans"), emr(37, u32(1)), emr(24, u32(0)), text_out(400, 40, TEXT)]


def region_data(rects):
    left = min(r[0] for r in rects)
    top = min(r[1] for r in rects)
    right = max(r[2] for r in rects)
    bottom = max(r[3] for r in rects)
    return u32(32, 1, len(rects), 16 * len(rects)) + i32(left, top, right, bottom) + b"".join(
        i32(*r) for r in rects)


def ext_select_clip_region(rects, mode=5):
    data = region_data(rects)
    return emr(75, u32(len(data), mode) + data)


def emf_clip_region():
    """EMR_EXTSELECTCLIPRGN with a region of 3,900 disjoint rectangles (62 KB)."""
    return emf([ext_select_clip_region(disjoint_rects(3900))] + emf_text())


def emf_saved_states():
    """A 1,900-rectangle clip, then SAVEDC up to and past the state cap."""
    records = [ext_select_clip_region(disjoint_rects(1900))]
    records += [emr(33)] * 4100
    return emf(records + emf_text())


def zigzag(count, x0, y0, width, height, vertical):
    """A closed polygon whose edges cross a second zig-zag laid across it."""
    points = []
    for i in range(count):
        along = x0 + width * i // count
        across = y0 + (height if i % 2 else 0)
        points.append((across, along) if vertical else (along, across))
    return points


def polygon16(points):
    return emr(86, i32(0, 0, 1200, 480) + u32(len(points)) + b"".join(i16(x, y) for x, y in points))


def emf_crossing_clip_path():
    """Self-crossing clip path: two crossing zig-zag polygons of 4,000 points each."""
    records = [emr(59), polygon16(zigzag(4000, 10, 10, 460, 460, False)),
               polygon16(zigzag(4000, 10, 10, 460, 460, True)), emr(60), emr(67, u32(1))]
    records.append(emr(42, i32(0, 0, 1200, 480)))  # EMR_RECTANGLE under the clip
    return emf(records + emf_text())


def rle8_bitmap(width, height):
    """An RLE8 DIB: a short run on each of 10,000 lines (20 KB, enough bytes for the
    pixels-per-byte check), then the end-of-bitmap escape for the rest."""
    bits = b""
    for _ in range(10000):
        bits += bytes([2, 1]) + bytes([0, 0])
    bits += bytes([0, 1])
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(bits), 0, 0, 2, 0)
    return info + u32(0x00FFFFFF, 0x00000000), bits


def stretch_dibits(bmi, bits, dest):
    x, y, w, h = dest
    fixed = 8 + 16 + 24 + 16 + 8 + 8
    body = i32(x, y, x + w, y + h) + i32(x, y, 0, 0, 16384, 16384)
    body += u32(fixed, len(bmi), fixed + len(bmi), len(bits), 0, 0x00CC0020) + i32(w, h)
    return emr(81, body + bmi + bits)


def emf_rle_bitmap():
    """EMR_STRETCHDIBITS of a 16384 x 16384 RLE8 bitmap (40 KB), drawn 96 pixels wide."""
    bmi, bits = rle8_bitmap(16384, 16384)
    return emf([stretch_dibits(bmi, bits, (20, 20, 96, 96))] + emf_text())


def gradient_fill(vertices, triangles):
    body = i32(0, 0, 1200, 480) + u32(len(vertices), len(triangles), 2)
    body += b"".join(i32(x, y) + u16(r, g, b, 0) for x, y, r, g, b in vertices)
    body += b"".join(u32(*t) for t in triangles)
    return emr(118, body)


def emf_gradient_triangles():
    """EMR_GRADIENTFILL of 5,000 triangles over three vertices."""
    vertices = [(10, 10, 0xFF00, 0, 0), (300, 10, 0, 0xFF00, 0), (10, 300, 0, 0, 0xFF00)]
    return emf([gradient_fill(vertices, [(0, 1, 2)] * 5000)] + emf_text())


def emf_many_characters():
    """One element per character: three EXTTEXTOUTW records of 10,000 characters each."""
    records = emf_text()
    line = ("abcdefghij" * 1000)
    for n in range(3):
        records.append(text_out(10, 100 + 40 * n, line))
    return emf(records)


# --- EMF+ ---------------------------------------------------------------------------

def emfplus_text():
    return (obj(60, 6, font(28, "DejaVu Sans")) + obj(61, 7, string_format())
            + rec(0x401C, 0x803C, argb(0xFF000000) + u32(61) + i32(len(TEXT)) + f32(400, 20, 700, 60) + utf16(TEXT)))


def emfplus(records):
    return emf([comment(header() + page_setup() + records + emfplus_text() + rec(0x4002))])


def emfplus_xor_clip():
    """2,200 SetClipRect records in xor mode, each crossing all before it."""
    r = b""
    for i in range(2200):
        if i % 2:
            r += rec(0x4032, 0x0300, f32(10 + i * 0.2, 0, 1.5, 480))
        else:
            r += rec(0x4032, 0x0300, f32(0, 10 + i * 0.2, 1200, 1.5))
    r += rec(0x400A, 0x8000, argb(0xFF203040) + i32(1) + f32(0, 0, 1200, 480))
    return emfplus(r)


def region_tree(depth, leaf, node_type=3):
    """A balanced tree of combine nodes (3: xor) over 2^depth rectangle leaves."""
    counter = [0]

    def node(level):
        if level == 0:
            i = counter[0]
            counter[0] += 1
            return u32(0x10000000) + f32(*leaf(i))
        return u32(node_type) + node(level - 1) + node(level - 1)

    tree = node(depth)
    return u32(VERSION, 2 ** (depth + 1) - 2) + tree


def emfplus_region_tree():
    """A region object whose xor tree of 2,048 crossing strips makes a grid of pieces."""
    def leaf(i):
        return (0, 10 + i * 0.2, 1200, 1.5) if i % 2 else (10 + i * 0.5, 0, 1.5, 480)

    r = obj(5, 4, region_tree(11, leaf)) + rec(0x4034, 0x0005, b"")
    r += rec(0x400A, 0x8000, argb(0xFF203040) + i32(1) + f32(0, 0, 1200, 480))
    return emfplus(r)


def emfplus_saves():
    """A clip of 512 rectangles united in one region object, then 3,000 EmfPlusSave."""
    rects = [(x, y, r - x, b - y) for x, y, r, b in disjoint_rects(512)]
    r = obj(5, 4, region_tree(9, lambda i: rects[i], 2)) + rec(0x4034, 0x0005, b"")
    for i in range(3000):
        r += rec(0x4025, 0, u32(i + 1))
    return emfplus(r)


def relative_points(points):
    """Points as EMF+ relative integers: one byte a coordinate for small steps."""
    out = b""
    px, py = 0, 0
    for x, y in points:
        for d in (x - px, y - py):
            if -64 <= d < 64:
                out += bytes([d & 0x7F])
            else:
                out += struct.pack(">H", 0x8000 | (d & 0x7FFF))
        px, py = x, y
    return out


def emfplus_path_points():
    """One path object of 12,000 zig-zag points, filled 1,000 times."""
    count = 12000
    points = [(10 + (i * 1100) // count, 20 if i % 2 else 460) for i in range(count)]
    types = bytes([0] + [1] * (count - 2) + [0x81])
    data = u32(VERSION) + i32(count) + u16(0x0800, 0) + relative_points(points) + types
    r = obj(7, 3, data + b"\0" * (-len(data) % 4))
    for _ in range(1000):
        r += rec(0x4014, 0x8007, argb(0xFF406080))
    return emfplus(r)


def png_gray1(width, height):
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    row = b"\0" + b"\0" * ((width + 7) // 8)
    raw = zlib.compressobj(9)
    idat = b"".join(raw.compress(row) for _ in range(height)) + raw.flush()
    ihdr = struct.pack(">IIBBBBB", width, height, 1, 0, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", idat) + chunk(b"IEND", b""))


def compressed_image(width, height, encoded):
    return u32(VERSION, 1) + i32(width, height, 0, 0x26200A, 1) + encoded


def draw_image(image_id, src, dest):
    return rec(0x401A, image_id, u32(0) + i32(2) + f32(*src) + f32(*dest))


def emfplus_huge_png():
    """A bitmap object holding a PNG of 16384 x 16384 pixels, drawn 96 pixels wide."""
    encoded = png_gray1(16384, 16384)
    r = obj(4, 5, compressed_image(16384, 16384, encoded))
    r += draw_image(4, (0, 0, 16384, 16384), (20, 20, 96, 96))
    return emfplus(r)


def metafile_image(emf_bytes):
    return u32(VERSION, 2) + i32(3, len(emf_bytes)) + emf_bytes


def emfplus_nested_images():
    """Metafile images nested six deep, each drawing the one inside it 24 times."""
    leaf = rec(0x400A, 0x8000, argb(0xFF000000) + i32(1) + f32(0, 0, 600, 200))
    picture = emf([comment(header() + page_setup() + leaf + rec(0x4002))])
    for _ in range(6):
        r = obj(4, 5, metafile_image(picture))
        for n in range(24):
            r += draw_image(4, (0, 0, 1200, 480), ((n % 6) * 200, (n // 6) * 120, 200, 120))
        picture = emf([comment(header() + page_setup() + r + rec(0x4002))])
    return emfplus(obj(4, 5, metafile_image(picture)) + draw_image(4, (0, 0, 1200, 480), (0, 0, 1200, 480)))


def texture_brush(image):
    return u32(VERSION, 2) + i32(0, 0) + image


def emfplus_nested_textures():
    """Texture brushes whose image is a metafile, three levels deep, each filled 16 times."""
    leaf = rec(0x400A, 0x8000, argb(0xFF000000) + i32(1) + f32(0, 0, 600, 200))
    picture = emf([comment(header() + page_setup() + leaf + rec(0x4002))])
    for _ in range(3):
        r = obj(3, 1, texture_brush(metafile_image(picture)))
        for n in range(16):
            r += rec(0x400A, 0, u32(3) + i32(1) + f32((n % 4) * 300, (n // 4) * 120, 300, 120))
        picture = emf([comment(header() + page_setup() + r + rec(0x4002))])
    r = obj(3, 1, texture_brush(metafile_image(picture)))
    for n in range(16):
        r += rec(0x400A, 0, u32(3) + i32(1) + f32((n % 4) * 300, (n // 4) * 120, 300, 120))
    return emfplus(r)


def emfplus_nested_bitmaps():
    """"Compressed bitmap" images whose bytes are a metafile, four levels of 12 draws."""
    leaf = rec(0x400A, 0x8000, argb(0xFF000000) + i32(1) + f32(0, 0, 600, 200))
    picture = emf([comment(header() + page_setup() + leaf + rec(0x4002))])
    for _ in range(4):
        r = obj(4, 5, compressed_image(1200, 480, picture))
        for n in range(12):
            r += draw_image(4, (0, 0, 1200, 480), ((n % 4) * 300, (n // 4) * 160, 300, 160))
        picture = emf([comment(header() + page_setup() + r + rec(0x4002))])
    r = obj(4, 5, compressed_image(1200, 480, picture))
    for n in range(12):
        r += draw_image(4, (0, 0, 1200, 480), ((n % 4) * 300, (n // 4) * 160, 300, 160))
    return emfplus(r)


FILES = {
    "wmf-clip-region.wmf": wmf_clip_region,
    "wmf-saved-states.wmf": wmf_saved_states,
    "emf-clip-region.emf": emf_clip_region,
    "emf-saved-states.emf": emf_saved_states,
    "emf-crossing-clip-path.emf": emf_crossing_clip_path,
    "emf-rle8-bitmap.emf": emf_rle_bitmap,
    "emf-gradient-triangles.emf": emf_gradient_triangles,
    "emf-many-characters.emf": emf_many_characters,
    "emfplus-xor-clip.emf": emfplus_xor_clip,
    "emfplus-region-tree.emf": emfplus_region_tree,
    "emfplus-saves.emf": emfplus_saves,
    "emfplus-path-points.emf": emfplus_path_points,
    "emfplus-huge-png.emf": emfplus_huge_png,
    "emfplus-nested-images.emf": emfplus_nested_images,
    "emfplus-nested-textures.emf": emfplus_nested_textures,
    "emfplus-nested-bitmaps.emf": emfplus_nested_bitmaps,
}


def main():
    for name, make in FILES.items():
        data = make()
        if len(data) > MAX_BYTES:
            raise SystemExit("%s is %d bytes, more than %d" % (name, len(data), MAX_BYTES))
        with open(os.path.join(HERE, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
