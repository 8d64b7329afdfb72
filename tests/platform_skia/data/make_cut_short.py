#!/usr/bin/env python3
"""Writes images whose data ends after a few rows of a large size, byte by byte: the rows
that arrived are real, but nearly all of the page would be padding that no byte paid for.

  png-4096x4000-300-rows.png  1.2 KB: 300 grey rows of zeros, deflated, then the end
  gif-2000x4000-3-rows.gif    0.9 KB: a frame as large as the screen with 3 rows of data
  png-200x100-60-rows.png     a small image cut after 60 of its 100 rows, which is kept
"""
import os
import struct
import zlib

here = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cut-short")
os.makedirs(here, exist_ok=True)


def write(name, data):
    with open(os.path.join(here, name), "wb") as out:
        out.write(data)


def chunk(kind, body):
    return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)


def png(width, height, rows):
    raw = b"".join(b"\0" + bytes(range(width % 256)) + bytes(width - width % 256) for _ in range(rows))
    header = struct.pack(">IIBBBBB", width, height, 8, 0, 0, 0, 0)  # 8-bit grey
    return b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))


def lzw(indices, min_code_size):
    """GIF's variable-length LZW, without clear codes after the first."""
    clear = 1 << min_code_size
    table = {bytes([i]): i for i in range(clear)}
    next_code, size = clear + 2, min_code_size + 1
    out, bits, count = bytearray(), 0, 0

    def emit(code):
        nonlocal bits, count
        bits |= code << count
        count += size
        while count >= 8:
            out.append(bits & 0xFF)
            bits >>= 8
            count -= 8

    emit(clear)
    word = b""
    for index in indices:
        longer = word + bytes([index])
        if longer in table:
            word = longer
            continue
        emit(table[word])
        if next_code < 4096:
            table[longer] = next_code
            next_code += 1
            if next_code > (1 << size) and size < 12:
                size += 1
        word = bytes([index])
    emit(table[word])
    emit(clear + 1)
    if count:
        out.append(bits & 0xFF)
    return bytes(out)


def gif(width, height, rows):
    out = b"GIF89a" + struct.pack("<HHBBB", width, height, 0x80, 0, 0) + bytes([0, 0, 0, 255, 255, 255])
    out += b"\x21\xfe" + (b"\xff" + bytes(255)) * 3 + b"\x00"  # a comment, to pass the header's own check
    out += b"\x2c" + struct.pack("<HHHHB", 0, 0, width, height, 0)
    data = lzw(bytes(width * rows), 2)
    out += b"\x02" + b"".join(bytes([len(data[i:i + 255])]) + data[i:i + 255] for i in range(0, len(data), 255))
    return out + b"\x00\x3b"


write("png-4096x4000-300-rows.png", png(4096, 4000, 300))
write("gif-2000x4000-3-rows.gif", gif(2000, 4000, 3))
write("png-200x100-60-rows.png", png(200, 100, 60))
