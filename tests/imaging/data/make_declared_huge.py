#!/usr/bin/env python3
"""Writes the declared-huge images of the imaging tests, byte by byte: small files whose
headers claim far more pixels than their data holds. A decoder that believes the header
allocates hundreds of megabytes before it reads a pixel; each must be refused instead.

  tiff-65329x1306.tif  520 bytes: an LZW strip of a few bytes for a 65329 x 1306 page
  tiff-65329x1306-shared-strips.tif  3.6 KB: the same page in 14 strips that all name
                       the same bytes, which counted once per strip would seem enough
  icon-32x3145760.ico  a 32 x 32 directory entry whose bitmap says 32 x 3145760
  bare-3000x4000.dib   a bare 1-bit DIB of 3000 x 4000 pixels in under 500 bytes
  bare-262192x32.dib   a bare 24-bit DIB of 3 KB whose one row, padded to whole, is 768 KB
  tiff-width-twice.tif a 48 x 32 grey page whose ImageWidth tag comes again saying 65000:
                       the decoder keeps the first, the header the last, and the pixels
                       would be padded to the header's size
"""
import os
import struct

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "declared-huge")
os.makedirs(here, exist_ok=True)


def write(name, data):
    with open(os.path.join(here, name), "wb") as out:
        out.write(data)


def tiff(name, size, strips):
    """A 65329 x 1306 LZW page in size bytes; its strips all point at the same data."""
    width, height = 65329, 1306
    ifd_offset = 8
    count = 9
    arrays = 8 * strips if strips > 1 else 0  # offsets and byte counts, past the IFD
    data_offset = ifd_offset + 2 + count * 12 + 4 + arrays
    data = bytes([0x80, 0x00, 0x20, 0x10]) + bytes(range(7, 200, 3))
    data = (data * (size // len(data) + 1))[: size - data_offset]
    rows_per_strip = -(-height // strips)
    arrays_offset = ifd_offset + 2 + count * 12 + 4
    entries = [
        (256, 4, 1, width),            # ImageWidth
        (257, 4, 1, height),           # ImageLength
        (258, 3, 1, 8),                # BitsPerSample
        (259, 3, 1, 5),                # Compression: LZW
        (262, 3, 1, 1),                # PhotometricInterpretation: black is zero
        (273, 4, strips, data_offset if strips == 1 else arrays_offset),  # StripOffsets
        (277, 3, 1, 1),                # SamplesPerPixel
        (278, 4, 1, rows_per_strip),   # RowsPerStrip
        (279, 4, strips, len(data) if strips == 1 else arrays_offset + 4 * strips),  # StripByteCounts
    ]
    out = b"II" + struct.pack("<HI", 42, ifd_offset) + struct.pack("<H", len(entries))
    for tag, kind, n, value in entries:
        packed = struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value)
        out += struct.pack("<HHI", tag, kind, n) + packed
    out += struct.pack("<I", 0)
    if strips > 1:
        out += struct.pack("<%dI" % strips, *([data_offset] * strips))
        out += struct.pack("<%dI" % strips, *([len(data)] * strips))
    out += data
    assert len(out) == size
    write(name, out)


def icon():
    pixels = bytes([0x20, 0x40, 0x80, 0xFF]) * (32 * 32)
    # BITMAPINFOHEADER of an icon: the height counts the AND mask too, so twice the rows.
    dib = struct.pack("<IiiHHIIiiII", 40, 32, 2 * 3145760, 1, 32, 0, 0, 0, 0, 0, 0) + pixels
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", 32, 32, 0, 0, 1, 32, len(dib), 6 + 16)
    write("icon-32x3145760.ico", directory + entry + dib)


def bare_dib():
    header = struct.pack("<IiiHHIIiiII", 40, 3000, 4000, 1, 1, 0, 0, 2835, 2835, 2, 0)
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    row = bytes([0xF0, 0x0F]) * 188  # one 3000-pixel row, padded to 376 bytes
    out = header + palette + row
    out += bytes(480 - len(out))
    assert len(out) < 500
    write("bare-3000x4000.dib", out)


def bare_dib_wide():
    header = struct.pack("<IiiHHIIiiII", 40, 262192, 32, 1, 24, 0, 0, 2835, 2835, 0, 0)
    out = header + bytes([0x40, 0x80, 0xC0]) * 960
    write("bare-262192x32.dib", out)


def tiff_width_twice():
    width, height = 48, 32
    data = bytes((x * 5 + y * 3) & 0xFF for y in range(height) for x in range(width))
    entries = [
        (256, 4, 1, width),    # ImageWidth
        (256, 4, 1, 65000),    # ImageWidth again
        (257, 4, 1, height),   # ImageLength
        (258, 3, 1, 8),        # BitsPerSample
        (259, 3, 1, 1),        # Compression: none
        (262, 3, 1, 1),        # PhotometricInterpretation: black is zero
        (273, 4, 1, 0),        # StripOffsets, set below
        (277, 3, 1, 1),        # SamplesPerPixel
        (278, 4, 1, height),   # RowsPerStrip
        (279, 4, 1, len(data)),  # StripByteCounts
    ]
    data_offset = 8 + 2 + 12 * len(entries) + 4
    entries[6] = (273, 4, 1, data_offset)
    out = b"II" + struct.pack("<HI", 42, 8) + struct.pack("<H", len(entries))
    for tag, kind, n, value in entries:
        packed = struct.pack("<HH", value, 0) if kind == 3 else struct.pack("<I", value)
        out += struct.pack("<HHI", tag, kind, n) + packed
    out += struct.pack("<I", 0) + data
    write("tiff-width-twice.tif", out)


tiff("tiff-65329x1306.tif", 520, 1)
tiff("tiff-65329x1306-shared-strips.tif", 3600, 14)
icon()
bare_dib()
bare_dib_wide()
tiff_width_twice()
