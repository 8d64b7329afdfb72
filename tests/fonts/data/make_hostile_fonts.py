#!/usr/bin/python3
"""Makes fonts shaped to cost far more than their size, for the tests and benchmarks
that hold the font readers to their bounds. Each starts from one small, valid font
(fontTools' builder) whose tables are then replaced byte by byte:

  hostile/name-overlapping.ttf     2,000 full-name records in distinct languages, each
                                   over the same 36,000-byte string
  hostile/name-languages.ttf       1,500 languages, each with its own family and full
                                   name (every name of the file distinct)
  hostile/collection-one-directory.ttc
                                   100 collection offsets to one table directory, whose
                                   name table holds 1,000 distinct full names
  hostile/collection-many-members.ttc
                                   300 distinct member directories, all over one head,
                                   name and OS/2
  hostile/cmap-shared.ttf          4,000 encoding records naming one 28-byte format-12
                                   subtable that maps U+0000 to U+10FFFF
  hostile/cmap-distinct.ttf        1,000 encoding records, each naming its own such
                                   subtable
  hostile/glyph-crossing.ttf       the letter Z drawn as two zig-zag contours of 2,000
                                   points each, crossing each other about 10^6 times

Every file stays under 64 KiB.

Run: /usr/bin/python3 make_hostile_fonts.py  (writes into hostile/ beside this script)
"""
import io
import os
import struct

from fontTools.fontBuilder import FontBuilder
from fontTools.pens.ttGlyphPen import TTGlyphPen
from fontTools.ttLib import TTFont

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "hostile")
FAMILY = "Hostile Sans"


def box():
    pen = TTGlyphPen(None)
    pen.moveTo((50, 0))
    pen.lineTo((50, 700))
    pen.lineTo((450, 700))
    pen.lineTo((450, 0))
    pen.closePath()
    return pen.glyph()


def zig_zags(points_per_contour):
    """Two closed zig-zags: one running right with teeth 400 units tall, one running up
    with teeth 400 units wide, laid over each other so that nearly every tooth of one
    crosses nearly every tooth of the other."""
    pen = TTGlyphPen(None)
    half = points_per_contour // 2
    pen.moveTo((0, 0))
    for i in range(1, points_per_contour):
        pen.lineTo((i, 400 if i % 2 else 0)) if i < half else pen.lineTo((points_per_contour - i, 800 if i % 2 else 420))
    pen.closePath()
    pen.moveTo((0, 0))
    for i in range(1, points_per_contour):
        pen.lineTo((400 if i % 2 else 0, i)) if i < half else pen.lineTo((800 if i % 2 else 420, points_per_contour - i))
    pen.closePath()
    return pen.glyph()


def base_font(glyphs):
    """A small valid TrueType font of the given glyphs (name -> glyph), 'A' mapping to
    the first after .notdef and 'Z' to the last."""
    names = [".notdef"] + list(glyphs)
    fb = FontBuilder(1000, isTTF=True)
    fb.setupGlyphOrder(names)
    fb.setupCharacterMap({0x41: names[1], 0x5A: names[-1]})
    fb.setupGlyf({".notdef": box(), **glyphs})
    fb.setupHorizontalMetrics({name: (500, 0) for name in names})
    fb.setupHorizontalHeader(ascent=800, descent=-200)
    fb.setupNameTable({"familyName": FAMILY, "styleName": "Regular", "fullName": FAMILY + " Regular"})
    fb.setupOS2(sTypoAscender=800, sTypoDescender=-200, usWinAscent=800, usWinDescent=200)
    fb.setupPost()
    saved = io.BytesIO()
    fb.save(saved)
    saved.seek(0)
    reader = TTFont(saved).reader
    return {tag: reader[tag] for tag in reader.keys()}


def checksum(data):
    data += b"\0" * (-len(data) % 4)
    return sum(struct.unpack(">%dI" % (len(data) // 4), data)) & 0xFFFFFFFF


def directory(tables, offsets):
    """The offset table and records of tables (tag -> bytes) placed at offsets."""
    tags = sorted(tables)
    power = 1
    while power * 2 <= len(tags):
        power *= 2
    out = struct.pack(">IHHHH", 0x00010000, len(tags), 16 * power, power.bit_length() - 1, 16 * (len(tags) - power))
    for tag in tags:
        out += struct.pack(">4sIII", tag.encode("latin-1"), checksum(tables[tag]), offsets[tag], len(tables[tag]))
    return out


def sfnt(tables, start=0, directory_count=1):
    """A font laid out from start, its table data after directory_count copies of room
    for its directory; returns (directory bytes, table data bytes, offsets)."""
    size = (12 + 16 * len(tables)) * directory_count
    offsets, data = {}, b""
    for tag in sorted(tables):
        offsets[tag] = start + size + len(data)
        data += tables[tag] + b"\0" * (-len(tables[tag]) % 4)
    return directory(tables, offsets), data, offsets


def plain_font(tables):
    head, data, _ = sfnt(tables)
    return head + data


def name_table(records, strings):
    """records: (platform, encoding, language, name id, length, offset)."""
    header = struct.pack(">HHH", 0, len(records), 6 + 12 * len(records))
    return header + b"".join(struct.pack(">6H", *r) for r in records) + strings


def utf16(text):
    return text.encode("utf-16-be")


def own_names():
    """Records and strings of the family, subfamily and full names, US English."""
    strings, records = b"", []
    for name_id, text in ((1, FAMILY), (2, "Regular"), (4, FAMILY + " Regular")):
        records.append((3, 1, 0x409, name_id, len(utf16(text)), len(strings)))
        strings += utf16(text)
    return records, strings


def save(name, data):
    assert len(data) < 64 * 1024, (name, len(data))
    with open(os.path.join(OUT, name), "wb") as out:
        out.write(data)


def name_overlapping(tables):
    records, strings = own_names()
    shared = len(strings)
    strings += utf16("X" * 18000)
    records += [(3, 1, 0x1000 + i, 4, 36000, shared) for i in range(2000)]
    save("name-overlapping.ttf", plain_font(dict(tables, name=name_table(records, strings))))


def many_full_names(count, with_family):
    records, strings = own_names()
    for i in range(count):
        text = utf16("N%05d" % i)
        records.append((3, 1, 0x1000 + i, 4, len(text), len(strings)))
        if with_family:
            records.append((3, 1, 0x1000 + i, 1, len(text), len(strings)))
        strings += text
    return name_table(records, strings)


def collection(members):
    """A collection whose header lists the given member positions."""
    return struct.pack(">4sII", b"ttcf", 0x00010000, len(members)) + b"".join(struct.pack(">I", m) for m in members)


def collection_one_directory(tables):
    tables = dict(tables, name=many_full_names(1000, False))
    header_size = 12 + 4 * 100
    head, data, _ = sfnt(tables, start=header_size)
    save("collection-one-directory.ttc", collection([header_size] * 100) + head + data)


def collection_many_members(tables):
    listed = {tag: tables[tag] for tag in ("head", "name", "OS/2")}
    count = 300
    header_size = 12 + 4 * count
    member_size = 12 + 16 * len(listed)
    head, data, offsets = sfnt(listed, start=header_size, directory_count=count)
    members = [header_size + member_size * i for i in range(count)]
    save("collection-many-members.ttc", collection(members) + directory(listed, offsets) * count + data)


def format12_full_range():
    # One group: codes 0..0x10FFFF from glyph 1; codes whose glyph passes 65535 draw
    # nothing, which leaves 65,535 mapped codes.
    return struct.pack(">HHIIIIII", 12, 0, 28, 0, 1, 0, 0x10FFFF, 1)


def cmap_records(count, distinct):
    subtable = format12_full_range()
    first = 4 + 8 * count
    records = b"".join(struct.pack(">HHI", 3, 10, first + (len(subtable) * i if distinct else 0)) for i in range(count))
    return struct.pack(">HH", 0, count) + records + subtable * (count if distinct else 1)


def main():
    os.makedirs(OUT, exist_ok=True)
    letter = {"A": box(), "Z": box()}
    tables = base_font(letter)
    name_overlapping(tables)
    save("name-languages.ttf", plain_font(dict(tables, name=many_full_names(1500, True))))
    collection_one_directory(tables)
    collection_many_members(tables)
    save("cmap-shared.ttf", plain_font(dict(tables, cmap=cmap_records(4000, False))))
    save("cmap-distinct.ttf", plain_font(dict(tables, cmap=cmap_records(1000, True))))
    save("glyph-crossing.ttf", plain_font(base_font({"A": box(), "Z": zig_zags(2000)})))


if __name__ == "__main__":
    main()
