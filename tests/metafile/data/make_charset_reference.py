#!/usr/bin/env python3
"""Writes charset_reference.txt: how glibc's iconv decodes every byte, and for the
double-byte code pages every two-byte sequence, of each GDI charset whose code page
iconv knows. The metafile tests compare the library's charset decoders with it.

Lines:
  charset <charset> codepage <code page> single <256 entries>
      the code point of each single byte 0x00..0xFF in hex, or "-" when iconv does not
      decode the byte alone to exactly one character;
  charset <charset> lead <byte> <mask> <hash>
      for double-byte code pages, per first byte that starts any two-byte sequence
      iconv decodes to exactly one character: the 256-bit mask of the second bytes that
      do (64 hex digits, bit t of the number for second byte t), and the 64-bit FNV-1a
      hash of those characters' code points in order, each taken as 4 little-endian
      bytes.
"""
import ctypes
import ctypes.util
import struct

# GDI charset -> (code page, iconv name). Charsets whose code page iconv lacks (the Mac
# Japanese, Chinese, Korean, Hebrew, Arabic, Greek, Turkish and Thai ones) are left out.
CHARSETS = [
    (0, 1252, "CP1252"), (1, 1252, "CP1252"), (77, 10000, "MACINTOSH"), (88, 10029, "MAC-CENTRALEUROPE"),
    (89, 10007, "MS-MAC-CYRILLIC"), (128, 932, "CP932"), (129, 949, "CP949"), (130, 1361, "JOHAB"),
    (134, 936, "CP936"), (136, 950, "CP950"), (161, 1253, "CP1253"), (162, 1254, "CP1254"),
    (163, 1258, "CP1258"), (177, 1255, "CP1255"), (178, 1256, "CP1256"), (186, 1257, "CP1257"),
    (204, 1251, "CP1251"), (222, 874, "CP874"), (238, 1250, "CP1250"), (254, 437, "CP437"), (255, 850, "CP850"),
    (65535, 1200, "UTF-16LE"),
]
DOUBLE_BYTE = {932, 949, 1361, 936, 950, 1200}

libc = ctypes.CDLL(ctypes.util.find_library("c"), use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
FAILED = ctypes.c_size_t(-1).value


def decoder(name):
    cd = libc.iconv_open(b"UTF-32LE", name.encode())
    assert cd != FAILED, name

    def decode(data):
        libc.iconv(cd, None, None, None, None)
        inbuf = ctypes.create_string_buffer(data, len(data))
        inptr = ctypes.c_char_p(ctypes.addressof(inbuf))
        inleft = ctypes.c_size_t(len(data))
        out = ctypes.create_string_buffer(64)
        outptr = ctypes.c_char_p(ctypes.addressof(out))
        outleft = ctypes.c_size_t(64)
        if libc.iconv(cd, ctypes.byref(inptr), ctypes.byref(inleft), ctypes.byref(outptr), ctypes.byref(outleft)) == FAILED:
            return -1
        if libc.iconv(cd, None, None, ctypes.byref(outptr), ctypes.byref(outleft)) == FAILED:
            return -1
        produced = 64 - outleft.value
        if inleft.value != 0 or produced != 4:
            return -1
        return struct.unpack("<I", out.raw[:4])[0]

    return decode


def fnv1a(values):
    h = 0xCBF29CE484222325
    for v in values:
        for byte in struct.pack("<i", v):
            h = ((h ^ byte) * 0x100000001B3) & 0xFFFFFFFFFFFFFFFF
    return h


def main():
    lines = []
    for charset, code_page, name in CHARSETS:
        decode = decoder(name)
        single = [decode(bytes([b])) for b in range(256)]
        lines.append(f"charset {charset} codepage {code_page} single " +
                     " ".join("-" if v < 0 else f"{v:x}" for v in single))
        if code_page in DOUBLE_BYTE:
            for lead in range(256):
                results = [decode(bytes([lead, trail])) for trail in range(256)]
                mask = sum(1 << trail for trail, v in enumerate(results) if v >= 0)
                if mask:
                    defined = [v for v in results if v >= 0]
                    lines.append(f"charset {charset} lead {lead} {mask:064x} {fnv1a(defined):016x}")
    with open("charset_reference.txt", "w") as f:
        f.write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
