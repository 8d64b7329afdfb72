#!/usr/bin/env python3
"""Writes iconv_code_pages.txt: for every code page number that glibc's iconv knows
(as CPn, WINDOWS-n or IBMn), what each single byte 0..255 decodes to. One line per
code page: the number, the iconv name, then 256 fields, each the decoded code point in
hex, or '-' when iconv refuses the byte or needs more bytes. Run: python3 make_iconv_code_pages.py"""

import ctypes
import os

libc = ctypes.CDLL(None, use_errno=True)
libc.iconv_open.restype = ctypes.c_void_p
libc.iconv_open.argtypes = [ctypes.c_char_p, ctypes.c_char_p]
libc.iconv.restype = ctypes.c_size_t
libc.iconv.argtypes = [ctypes.c_void_p, ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t),
                       ctypes.POINTER(ctypes.c_char_p), ctypes.POINTER(ctypes.c_size_t)]
libc.iconv_close.argtypes = [ctypes.c_void_p]
FAILED = ctypes.c_void_p(-1).value


def decode_byte(handle, byte):
    libc.iconv(handle, None, None, None, None)  # reset the shift state
    source = ctypes.create_string_buffer(bytes([byte]), 1)
    target = ctypes.create_string_buffer(16)
    source_ptr = ctypes.c_char_p(ctypes.addressof(source))
    target_ptr = ctypes.c_char_p(ctypes.addressof(target))
    source_left = ctypes.c_size_t(1)
    target_left = ctypes.c_size_t(16)
    rc = libc.iconv(handle, ctypes.byref(source_ptr), ctypes.byref(source_left), ctypes.byref(target_ptr),
                    ctypes.byref(target_left))
    if rc == ctypes.c_size_t(-1).value or source_left.value != 0:
        return "-"
    produced = target.raw[:16 - target_left.value]
    if len(produced) != 4:
        return "-"  # nothing, or more than one character
    return "%X" % int.from_bytes(produced, "little")


def main():
    lines = []
    for number in range(0, 65536):
        for name in ("CP%d" % number, "WINDOWS-%d" % number, "IBM%d" % number):
            handle = libc.iconv_open(b"UTF-32LE", name.encode())
            if handle is None or handle == FAILED:
                continue
            fields = [decode_byte(handle, b) for b in range(256)]
            libc.iconv_close(handle)
            lines.append("%d %s %s" % (number, name, " ".join(fields)))
            break
    out = os.path.join(os.path.dirname(os.path.abspath(__file__)), "iconv_code_pages.txt")
    with open(out, "w") as f:
        f.write("\n".join(lines) + "\n")
    print(len(lines), "code pages")


if __name__ == "__main__":
    main()
