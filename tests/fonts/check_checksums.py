#!/usr/bin/python3
"""Exits non-zero unless every table checksum of each font given is right."""
import sys

from fontTools.ttLib import TTFont

failed = False
for path in sys.argv[1:]:
    try:
        font = TTFont(path, checkChecksums=2, lazy=True)
        for tag in font.reader.keys():
            font.reader[tag]
    except Exception as error:  # report every font, not only the first
        print("%s: %s" % (path, error))
        failed = True
sys.exit(1 if failed else 0)
