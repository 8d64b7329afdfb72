#!/usr/bin/python3
"""Writes unicode_ranges.txt: the OS/2 Unicode range table as fontTools knows it, one
"first last bit" line (hexadecimal code points, decimal bit) per block, ascending.

Run: /usr/bin/python3 make_unicode_ranges.py  (writes into the folder of this script)
"""
import os

from fontTools.ttLib.tables import O_S_2f_2

ranges = []
for bit, blocks in enumerate(O_S_2f_2.OS2_UNICODE_RANGES):
    for _name, (first, last) in blocks:
        ranges.append((first, last, bit))
ranges.sort()
# Both ends and the middle of each block checked against fontTools' own lookup (which
# adds bit 57, "non-plane 0", to every code point above U+FFFF).
for first, last, bit in ranges:
    for cp in (first, last, (first + last) // 2):
        expected = {bit} | ({57} if cp > 0xFFFF else set())
        assert O_S_2f_2.intersectUnicodeRanges([cp]) == expected, (cp, bit)
with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), "unicode_ranges.txt"), "w") as out:
    for first, last, bit in ranges:
        out.write(f"{first:X} {last:X} {bit}\n")
